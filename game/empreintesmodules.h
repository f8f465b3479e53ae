// What the build recorded of the modules beside the program, written once
// they are linked (empreintesmodules.cmake): the program loads no other file
// in their place (verifiemodule.h).
#pragma once

#include "verifiemodule.h"

namespace korval {

extern const EmpreinteModule empreinteNavigateur;  // korval_navigateur.so
extern const EmpreinteModule empreinteServices;    // korval_services.so

}  // namespace korval
