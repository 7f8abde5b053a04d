// Includes the one header the build names, as a file of a room would.
#include QUIRE_ROOM_HEADER
