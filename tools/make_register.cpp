// Makes a Valutor.dta from a readable text file (data/valutor.txt), so that the register
// the program ships with can be read and reviewed in the repository.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "currency/register.h"

namespace {

bool Apply(numora::CurrencyRegister& reg, const std::string& line, int& slot) {
  std::istringstream in(line);
  std::string key;
  in >> key;
  if (key.empty() || key[0] == '#') return true;
  std::string rest;
  std::getline(in >> std::ws, rest);
  if (key == "updated")
    reg.SetUpdateDate(rest);
  else if (key == "address")
    reg.SetRatesPageAddress(rest);
  else if (key == "vat1" || key == "vat2" || key == "vat3")
    reg.SetVatRate(key[3] - '0', std::stold(rest));
  else if (key == "constant")
    reg.SetConstant(std::stold(rest));
  else if (key == "slot" && slot < numora::kCurrencySlots) {
    std::istringstream fields(rest);
    std::string code, rate, name;
    fields >> code >> rate;
    std::getline(fields >> std::ws, name);
    reg.SetCurrencyCode(slot, code);
    reg.SetCountryName(slot, name);
    reg.SetRateInSek(slot, std::stold(rate));
    ++slot;
  } else
    return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_register SOURCE.txt Valutor.dta\n";
    return 2;
  }
  std::ifstream source(argv[1]);
  if (!source) {
    std::cerr << "make_register: cannot read " << argv[1] << "\n";
    return 1;
  }
  numora::CurrencyRegister reg;
  int slot = 0;
  std::string line;
  for (int number = 1; std::getline(source, line); ++number) {
    if (!Apply(reg, line, slot)) {
      std::cerr << argv[1] << ":" << number << ": not understood: " << line << "\n";
      return 1;
    }
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(reg.bytes().data()), static_cast<std::streamsize>(reg.bytes().size()));
  return out ? 0 : 1;
}
