// Patients' names as a Brazilian registry holds them: first names and surnames drawn with
// the shape of the census's frequency tables (a handful of surnames, SILVA, SANTOS,
// OLIVEIRA, SOUZA, cover a large share of the people; MARIA and JOSE lead the first
// names), a second given name for about a third of the people, one or two surnames, the
// particles DA, DE, DOS before some, and a long tail of rare surnames. The weights are
// rounded holders in thousands, written for this benchmark; the draw is seeded, so every
// run makes the same names.
#pragma once

#include <QString>
#include <cstdint>

namespace medida {

class NomesBrasileiros {
public:
    explicit NomesBrasileiros(std::uint64_t semente = 20260217);

    // The next name, in capitals without accents, at most 50 characters.
    QString proximo();

private:
    std::uint64_t sorteio();
    double fracao();

    std::uint64_t estado_;
};

}  // namespace medida
