#!/usr/bin/perl
# Rewrites the 16-bit address constants of a generated Pascal 7.0 or Delphi library that
# Free Pascal refuses in typed constants, and nothing else. In the 16-bit compilers a near
# pointer is a 16-bit offset, so these forms are constants there; for Free Pascal on Win64
# the same addresses are written as pointers:
#   NPnt(PChar('...'))   a near pointer to a literal text     ->  '...' (a PChar constant)
#   NPnt(@Name)          a near pointer to a variable         ->  @Name
#   Ofs(Name)            the offset of a variable             ->  @Name
#   0                    the near null pointer: the closing entry of the property and
#                        event lists, ParentClassName:0 and npParmTypes:0   ->  nil
# Usage: fpc-rewrite.pl IN OUT
use strict;
use warnings;

my ($in, $out) = @ARGV;
open(my $fh, '<:raw', $in) or die "fpc-rewrite: $in: $!\n";
local $/;
my $text = <$fh>;
close $fh;

# A Pascal string expression inside the parentheses: quoted literals ('' doubles an
# apostrophe inside one), #0 characters, + and blanks.
my $string = qr/(?:'(?:[^']|'')*'|#\d+|[+\s])*/;
$text =~ s/NPnt\(PChar\(($string)\)\)/$1/gi;
$text =~ s/NPnt\(@(\w+)\)/\@$1/gi;
$text =~ s/\bOfs\((\w+)\)/\@$1/gi;
# The lists end in 0 after their last entry, or are (0) when empty.
$text =~ s/^(\s*(?:PPropInfo|PEventInfo)\S*\s*(?:\(\@\w+\))?,)0\);/${1}nil);/gmi;
$text =~ s/(of\s+(?:PPropInfo|PEventInfo)\s*=\s*\()0\);/${1}nil);/gi;
$text =~ s/^(\s*(?:ParentClassName|npParmTypes):)0;/${1}nil;/gmi;

open($fh, '>:raw', $out) or die "fpc-rewrite: $out: $!\n";
print $fh $text;
close $fh;
