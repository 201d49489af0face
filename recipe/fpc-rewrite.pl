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
# apostrophe inside one), #0 characters, + and blanks (a folded literal goes on over line
# ends).
my $string = qr/(?:'(?:[^']|'')*'|#\d+|[+\s])*/;
# What is not code: quoted text and braces comments. Each rewrite matches these first and
# puts them back unchanged, so a value or a comment that reads like one of the forms (an
# enumerated value "Ofs(Abc)", a comment with 'About' in it) is left as it is.
my $skip = qr/'(?:[^']|'')*'|\{[^}]*\}/;
sub code_only {
  my ($pattern, $replace) = @_;
  $text =~ s/($skip)|$pattern/defined $1 ? $1 : $replace->()/ge;
}
code_only(qr/NPnt\(PChar\(($string)\)\)/i, sub { $2 });
code_only(qr/NPnt\(@(\w+)\)/i, sub { "\@$2" });
code_only(qr/\bOfs\((\w+)\)/i, sub { "\@$2" });
# The lists end in 0 after their last entry, or are (0) when empty; these forms stand at
# the start of a line or after the list's heading, never inside quoted text.
$text =~ s/^(\s*(?:PPropInfo|PEventInfo)\S*\s*(?:\(\@\w+\))?,)0\);/${1}nil);/gmi;
$text =~ s/(of\s+(?:PPropInfo|PEventInfo)\s*=\s*\()0\);/${1}nil);/gi;
$text =~ s/^(\s*(?:ParentClassName|npParmTypes):)0;/${1}nil;/gmi;

open($fh, '>:raw', $out) or die "fpc-rewrite: $out: $!\n";
print $fh $text;
close $fh;
