// The writers' library: each file-format writer lives in its own source beside this one.
