# Copies the page VON to NACH with the program's size (PROGRAMM, in bytes)
# written in, for the progress bar while the program loads: a server that
# compresses tells only the compressed size.
file(READ "${VON}" seite)
file(SIZE "${PROGRAMM}" groesse)
string(REPLACE "/*programmgroesse*/0" "${groesse}" seite "${seite}")
file(WRITE "${NACH}" "${seite}")
