#include "tools/packer/ArchiveWriter.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv)
{
    const std::map<std::string_view, QV::StorageMethod> methods = {{"raw", QV::StorageMethod::Raw},
                                                                   {"brotli", QV::StorageMethod::Brotli},
                                                                   {"lzma", QV::StorageMethod::Lzma},
                                                                   {"zlib", QV::StorageMethod::Zlib}};

    const auto method = methods.find(argc == 4 ? argv[3] : "brotli");
    if (argc < 3 || argc > 4 || method == methods.end())
    {
        std::fputs("Usage: morsella_packer FOLDER ARCHIVE [raw|brotli|lzma|zlib]\n"
                   "Packs every file below FOLDER into ARCHIVE, with brotli unless another method is named.\n",
                   stderr);
        return EXIT_FAILURE;
    }

    try
    {
        Packer::ArchiveWriter writer;
        writer.AddFolder(argv[1], method->second);
        writer.Write(argv[2]);
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "morsella_packer: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
