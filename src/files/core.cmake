# Core sources of this folder.
