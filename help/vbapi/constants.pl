#!/usr/bin/perl
# Writes the constant topics of VBAPI.HLP from the two declarations of the API:
#   constants.pl vbapi.h vbapi.pas > constants.rtf
# One topic per section of vbapi.h (its "/* ---- Title ----" comments), listing every #define
# of the section with its C value, its Pascal value from vbapi.pas and its comment, and each
# name as a keyword. So the help lists exactly the constants the two files have.
use strict;
use warnings;

my ($header, $unit) = @ARGV;
die "usage: constants.pl vbapi.h vbapi.pas\n" unless $header && $unit;

sub rtf { my $s = shift; $s =~ s/([\\{}])/\\$1/g; return $s; }
sub context { my $s = shift; $s =~ s/[^A-Za-z0-9]+/_/g; $s =~ s/^_+|_+$//g; return $s; }

my %pascal;
open my $p, '<', $unit or die "constants.pl: cannot read $unit\n";
my $in_const = 0;
while (my $line = <$p>) {
  $line =~ s/\{[^}]*\}//g;  # comments
  $in_const = 1 if $line =~ /^\s*const\b/;
  $in_const = 0 if $line =~ /^\s*(type|var|function|procedure|implementation)\b/;
  next unless $in_const;
  # Several constants may share a line: NAME = VALUE; NAME = VALUE;
  while ($line =~ /([A-Za-z_]\w*)\s*=\s*([^;=]+?)\s*;/g) { $pascal{uc $1} = $2; }
}
close $p;

# Words the header defines only to build itself, not part of the API.
my %machinery = map { $_ => 1 } qw(VBAPI_H VBAPI);

my @sections;
my $current;
my $intro_open = 0;
open my $h, '<', $header or die "constants.pl: cannot read $header\n";
while (my $line = <$h>) {
  chomp $line;
  if ($line =~ m{^/\* ---- (.*?) -+\s*(\*/)?\s*$}) {
    $current = { title => $1, intro => '', defines => [] };
    push @sections, $current;
    $intro_open = !defined $2;
    next;
  }
  if ($intro_open) {
    my $text = $line;
    $intro_open = 0 if $text =~ s{\s*\*/\s*$}{};
    $text =~ s/^\s+//;
    $current->{intro} .= ($current->{intro} eq '' ? '' : ' ') . $text if $text ne '';
    next;
  }
  next unless $current;
  if ($line =~ /^#define\s+([A-Za-z_]\w*)(\([^)]*\))?\s*(.*)$/) {
    my ($name, $args, $rest) = ($1, $2 // '', $3);
    next if $machinery{$name};
    my $comment = '';
    $comment = $1 if $rest =~ s{\s*/\*\s*(.*?)\s*\*/\s*$}{};
    $rest =~ s/\s+$//;
    push @{ $current->{defines} }, { name => $name . $args, value => $rest, comment => $comment,
                                     pascal => $pascal{uc $name} };
  }
}
close $h;

print "{\\rtf1\\ansi\\deff0\n{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\fmodern Courier New;}}\n";
my $n = 0;
for my $s (@sections) {
  next unless @{ $s->{defines} };
  my @names = map { my $x = $_->{name}; $x =~ s/\(.*//; $x } @{ $s->{defines} };
  printf "\\pard\\plain\\fs20\n#{\\footnote %s}\${\\footnote %s}K{\\footnote %s}+{\\footnote api:5%02d}\n",
    "Constants_" . context($s->{title}), rtf($s->{title}), join(';', map { rtf($_) } @names), $n++;
  print "{\\fs28\\b ", rtf($s->{title}), "}\\par\n";
  print "\\pard\\sb120\\sa60 ", rtf($s->{intro}), "\\par\n" if $s->{intro} ne '';
  print "\\pard\\li3000\\fi-3000\\tx3000\\sb60\\sa20 {\\f1\\b Name}\\tab C value; Pascal value\\par\n";
  for my $d (@{ $s->{defines} }) {
    my $text = '{\\f1 ' . rtf($d->{value} eq '' ? '(defined)' : $d->{value}) . '}';
    $text .= defined $d->{pascal} ? '; Pascal {\\f1 ' . rtf($d->{pascal}) . '}' : ' (C only)';
    $text .= ' - ' . rtf($d->{comment}) if $d->{comment} ne '';
    print "\\pard\\li3000\\fi-3000\\tx3000\\sa20 {\\f1 ", rtf($d->{name}), "}\\tab $text\\par\n";
  }
  print "\\pard\\sb120 {\\uldb Contents}{\\v Contents}\\par\n\\page\n";
}
print "}\n";
