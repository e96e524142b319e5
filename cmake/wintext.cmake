# cmake -DIN=FILE -DOUT=FILE -P wintext.cmake
# Writes IN as Windows text: CR LF line ends, and UTF-8 with a byte order
# mark where it holds anything beyond ASCII, so that every Notepad reads it.
file(READ "${IN}" text)
file(READ "${IN}" hex HEX)
# Any byte from 80 up is part of a character beyond ASCII.
string(REGEX REPLACE "(..)" "\\1 " pairs "${hex}")
if(pairs MATCHES "[89a-f]. ")
	string(ASCII 239 187 191 bom)
else()
	set(bom "")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${bom}${text}")
