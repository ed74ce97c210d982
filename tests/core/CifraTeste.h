// The enciphering side of the config.ini cipher, as the installation's tool does it,
// so that tests can write enciphered files with their own secrets.
#pragma once

#include <QString>
#include <gtest/gtest.h>

#include "core/xSegredosInstalacao.h"

namespace teste {

constexpr int base = 600;          // terminator beyond any character written
constexpr int deslocamento = 14;

inline SegredosInstalacao segredos()
{
    SegredosInstalacao s;
    s.chaveMestra = "AZMESTR";
    s.fraseComparacao = "AZFRASEXY";
    s.letras = "QWE";
    s.base = base;
    s.deslocamento = deslocamento;
    return s;
}

// Characters are kept printable and inner, so an ini file holds them as written.
inline QString Cifra(const QString& texto, const QString& chave)
{
    const int k1 = chave.at(0).unicode() & 0xFF;
    const int k2 = chave.size() > 1 ? chave.at(1).unicode() & 0xFF : 0;
    const int tamanho = int(chave.size());
    QString cifrado;
    int contador = 0;
    for (QChar c : texto) {
        contador = contador == 12 ? 0 : contador + 1;
        const int codigo = c.unicode() - tamanho - k2 + k1 + contador + deslocamento;
        EXPECT_TRUE(codigo > 0x20 && codigo < 0x7F) << "choose another test text: " << texto.toStdString();
        cifrado.append(QChar(char16_t(codigo)));
    }
    return cifrado;
}

}  // namespace teste
