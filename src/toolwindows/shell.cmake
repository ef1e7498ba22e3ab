# Qt shell sources of this folder.
