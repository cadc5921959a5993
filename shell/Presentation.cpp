// The shell's classes live in this folder, one header/source pair each.
