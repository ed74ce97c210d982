// Parameters in the program's cache for one test, put back as they were afterwards.
#pragma once

#include <QStringList>
#include <initializer_list>
#include <utility>

#include "core/xPrograma.h"

namespace admissaotest {

// Adds parameters to the program's global lists for a scope and restores both lists whole when
// destroyed. A key and its value share a position, so they are appended together.
class ParametrosNoTeste {
public:
    explicit ParametrosNoTeste(std::initializer_list<std::pair<const char*, const char*>> parametros)
        : chaves_(VetorConfig), valores_(VetorConfigVal)
    {
        for (const auto& [chave, valor] : parametros) {
            VetorConfig << QString::fromLatin1(chave);
            VetorConfigVal << QString::fromLatin1(valor);
        }
    }
    ~ParametrosNoTeste()
    {
        VetorConfig = chaves_;
        VetorConfigVal = valores_;
    }
    // A copy would restore the lists a second time, at another moment.
    ParametrosNoTeste(const ParametrosNoTeste&) = delete;
    ParametrosNoTeste& operator=(const ParametrosNoTeste&) = delete;

private:
    QStringList chaves_, valores_;
};

}  // namespace admissaotest
