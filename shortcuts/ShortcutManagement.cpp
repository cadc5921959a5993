// The shortcut library's classes live in this folder, one header/source pair each.
