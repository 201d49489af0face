#!/usr/bin/perl
# Writes the demo form's pictures into the folder named on the command line:
#   STRIP.BMP  a sheet of 18 frames, 6 across and 3 down, 48 x 48 each: a ball going round
#              a ring, one step a frame, with a bar under it as long as the frame's number;
#   TILE.BMP   a 32 x 32 tile of a brick pattern, for a picture laid edge to edge.
# Both are 24-bit Windows bitmaps, made here so that no binary file is kept in the sources.
use strict;
use warnings;

my $dir = shift or die "usage: pictures.pl DIR\n";
mkdir $dir unless -d $dir;

sub write_bmp {
    my ($path, $w, $h, $pixel) = @_;
    my $row = ($w * 3 + 3) & ~3;
    my $data = '';
    for (my $y = $h - 1; $y >= 0; --$y) {           # bottom-up rows
        my $line = '';
        for my $x (0 .. $w - 1) {
            my ($r, $g, $b) = $pixel->($x, $y);
            $line .= pack('CCC', $b, $g, $r);
        }
        $data .= $line . ("\0" x ($row - $w * 3));
    }
    open(my $f, '>:raw', $path) or die "$path: $!\n";
    print $f pack('a2 V v v V', 'BM', 54 + length $data, 0, 0, 54);
    print $f pack('V l l v v V V l l V V', 40, $w, $h, 1, 24, 0, length $data, 2835, 2835, 0, 0);
    print $f $data;
    close $f or die "$path: $!\n";
}

my ($fw, $fh, $across, $down) = (48, 48, 6, 3);
my $pi = 4 * atan2(1, 1);
write_bmp("$dir/STRIP.BMP", $fw * $across, $fh * $down, sub {
    my ($x, $y) = @_;
    my ($col, $row) = (int($x / $fw), int($y / $fh));
    my $k = $row * $across + $col;
    my ($fx, $fy) = ($x % $fw, $y % $fh);
    return (0, 0, 128) if $fx == 0 || $fy == 0 || $fx == $fw - 1 || $fy == $fh - 1;
    my $a = 2 * $pi * $k / ($across * $down);
    my ($cx, $cy) = (24 + 14 * cos($a), 22 + 14 * sin($a));
    return (220, 40, 40) if ($fx - $cx) ** 2 + ($fy - $cy) ** 2 <= 36;
    return (0, 128, 0) if $fy >= 42 && $fy <= 44 && $fx >= 3 && $fx < 3 + 2 * ($k + 1) + 4;
    my $ring = sqrt(($fx - 24) ** 2 + ($fy - 22) ** 2);
    return (200, 200, 200) if abs($ring - 14) < 0.7;
    return (255, 255, 224);
});

write_bmp("$dir/TILE.BMP", 32, 32, sub {
    my ($x, $y) = @_;
    my $mortar = ($y % 16 == 0) || (($y < 16 ? $x : ($x + 16) % 32) % 32 == 0);
    return (230, 230, 210) if $mortar;
    return ((($x + $y) % 8) < 4 ? (178, 70, 44) : (160, 60, 38));
});
