// Must fail: The } inside the text ends the {$...} directive early.
unit HppEmitBrace;

interface

{$HPPEMIT 'struct X { int a; };'}

implementation

end.
