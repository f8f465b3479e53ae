// Every picture of the catalogue, drawn, under its catalogue name.
#pragma once

#include <QImage>
#include <map>
#include <string>

namespace korval::gen {

std::map<std::string, QImage> dessineTout();

}  // namespace korval::gen
