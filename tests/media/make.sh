#!/bin/sh
# The commands that made the files in this folder. They are committed, so that the tests need no ffmpeg; coming from
# another encoder, they check the decoders against more than this program's own idea of the formats.
set -eu
cd "$(dirname "$0")"

encode() {
    output=$1
    shift
    ffmpeg -v error -y "$@" -fflags +bitexact -flags +bitexact -map_metadata -1 "$output"
}

# One second each, at half of full scale.
tone() {
    echo "aevalsrc=0.5*sin(2*PI*$1*t):d=1:s=${2:-44100}"
}

encode tone440.mp3 -f lavfi -i "$(tone 440)" -b:a 32k -id3v2_version 0
encode tone1000.ogg -f lavfi -i "$(tone 1000)" -af "pan=stereo|c0=c0|c1=c0" -q:a 0
encode tone440_22k.ogg -f lavfi -i "$(tone 440 22050)" -q:a 0
# 300 Hz for half a second and then 600 Hz, so that one can hear where it is.
encode steps.ogg -f lavfi -i "aevalsrc='0.5*sin(2*PI*if(lt(t,0.5),300,600)*t)':d=1" -q:a 0

# Half a second each of red, green and blue, 10 pictures a second, with a white block at the top left.
# Every second picture is a key frame, because the encoder leaves out repeated pictures at the end.
pictures() {
    part="s=$1:r=10:d=0.5"
    echo "color=red:${part}[r];color=lime:${part}[g];color=blue:${part}[b];[r][g][b]concat=3,drawbox=0:0:16:8:white:fill"
}

encode colors.ogv -f lavfi -i "$(pictures 64x32)" -f lavfi -i "$(tone 440)" -af "pan=stereo|c0=c0|c1=c0" \
    -q:v 8 -g 2 -q:a 0 -page_duration 100000
encode colors422_silent.ogv -f lavfi -i "$(pictures 64x32)" -pix_fmt yuv422p -q:v 8 -g 2
encode colors444_3channels.ogv -f lavfi -i "$(pictures 60x26)" -f lavfi -i "$(tone 440)" -ac 3 -pix_fmt yuv444p \
    -q:v 8 -g 2 -q:a 0

# As small as files get, to be damaged by the thousand.
blip="aevalsrc=0.5*sin(2*PI*440*t):d=0.25:s=8000"
encode blip.mp3 -f lavfi -i "$blip" -b:a 16k
encode blip.ogg -f lavfi -i "$blip" -ac 2 -q:a 0 -page_duration 100000
encode blip.ogv -f lavfi -i testsrc=s=32x16:r=10:d=0.3 -f lavfi -i "$blip" -pix_fmt yuv420p -g 2 -q:a 0 \
    -page_duration 100000
encode blip444_silent.ogv -f lavfi -i testsrc=s=14x10:r=10:d=0.3 -pix_fmt yuv444p -g 2
