// The program's own character cipher of config.ini values. Its base and offset are the
// installation's, shared with the tool that enciphers the file.
#include <stdexcept>

#include "core/xSGBD.h"

QString TSGBD::DecifraTexto(const QString& texto, const QString& chave) const
{
    if (chave.isEmpty())
        return texto;
    const SegredosInstalacao& s = opcoes_.segredos;
    if (!s.base || !s.deslocamento)
        throw std::runtime_error("cifra da instalação não configurada");
    return DecifraTexto(texto, chave, *s.base, *s.deslocamento);
}

QString TSGBD::DecifraTexto(const QString& texto, const QString& chave, int base, int deslocamento)
{
    if (chave.isEmpty())
        return texto;
    const int k1 = chave.at(0).unicode() & 0xFF;
    const int k2 = chave.size() > 1 ? chave.at(1).unicode() & 0xFF : 0;
    const int tamanhoChave = int(chave.size());
    // Marks the end of the enciphered text: deciphering stops there and whatever follows is
    // ignored.
    const char16_t terminador = char16_t(base - k1 - k2);

    QString resultado;
    int contador = 0;
    // The length counts modulo 256, so a text of 260 characters yields at most 4.
    const int caracteres = int(texto.size() % 256);
    for (int i = 0; i < caracteres; ++i) {
        // Runs 1 to 12, then 0, and repeats every 13 characters.
        contador = contador == 12 ? 0 : contador + 1;
        const QChar c = texto.at(i);
        if (c.unicode() == terminador)
            break;
        // With key "ABC" (k1 65, k2 66, length 3) and an offset of 10, a first character of code
        // 100 gives 100 + 3 + 66 - 65 - 1 - 10 = 93.
        const int codigo = (c.unicode() & 0xFF) + tamanhoChave + k2 - k1 - contador - deslocamento;
        resultado.append(QChar(char16_t(codigo)));
    }
    return resultado;
}
