/*
 * Sets the constant VERSION_HOTE as a string view of GRIVO_VERSION.
 */
#include "constantes.h"

const std::string_view VERSION_HOTE = GRIVO_VERSION;
