/*
 * Derives salted PBKDF2 hashes, writes them as one line of text and checks typed passwords against
 * that text. A stored value is first sorted into legacy clear text or hash; a hash must then pass
 * Le before its salt and count reach Deriva. Both kinds end in the same comparison. An OpenSSL
 * failure throws std::runtime_error, while malformed stored text only gives false.
 */
#include "xSenhaHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace senha {
namespace {

const QString Prefixo = QStringLiteral("pbkdf2-sha256");
constexpr int TamanhoSal = 16;
constexpr int TamanhoHash = 32;
// Bounds that keep a damaged or hostile stored value from stalling the login.
constexpr int IteracoesMinimas = 1000;
constexpr int IteracoesMaximas = 10000000;

QByteArray Deriva(const QByteArray& senha, const QByteArray& sal, int iteracoes, int tamanho)
{
    QByteArray saida(tamanho, '\0');
    if (PKCS5_PBKDF2_HMAC(senha.constData(), senha.size(),
                          reinterpret_cast<const unsigned char*>(sal.constData()), sal.size(),
                          iteracoes, EVP_sha256(), tamanho,
                          reinterpret_cast<unsigned char*>(saida.data())) != 1)
        throw std::runtime_error("PBKDF2 falhou");
    return saida;
}

bool IguaisTempoConstante(const QByteArray& a, const QByteArray& b)
{
    // CRYPTO_memcmp reads the same count from both buffers, so unequal sizes must be settled
    // before it.
    if (a.size() != b.size())
        return false;
    return CRYPTO_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

struct HashLido {
    int iteracoes = 0;
    QByteArray sal;
    QByteArray hash;
};

// On false, lido may be partly filled; use it only after true.
bool Le(const QString& armazenada, HashLido& lido)
{
    const QStringList partes = armazenada.split(QLatin1Char('$'));
    if (partes.size() != 4 || partes[0] != Prefixo)
        return false;
    bool ok = false;
    lido.iteracoes = partes[1].toInt(&ok);
    if (!ok || lido.iteracoes < IteracoesMinimas || lido.iteracoes > IteracoesMaximas)
        return false;
    // Strict decoding matters: the default mode skips invalid characters and would yield a
    // different salt or hash instead of an error.
    const auto sal = QByteArray::fromBase64Encoding(partes[2].toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(partes[3].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!sal || !hash || sal.decoded.isEmpty() || hash.decoded.isEmpty())
        return false;
    lido.sal = sal.decoded;
    lido.hash = hash.decoded;
    return true;
}

}  // namespace

// The count must lie between 1000 and 10000000, since Le refuses others. At the default count the
// text has 90 characters: 13 of prefix, 6 of count, 24 of salt, 44 of hash and 3 separators.
QString GeraHash(const QString& senha, int iteracoes)
{
    QByteArray sal(TamanhoSal, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), sal.size()) != 1)
        throw std::runtime_error("RAND_bytes falhou");
    const QByteArray hash = Deriva(senha.toUtf8(), sal, iteracoes, TamanhoHash);
    return Prefixo + QLatin1Char('$') + QString::number(iteracoes) + QLatin1Char('$')
           + QString::fromLatin1(sal.toBase64()) + QLatin1Char('$')
           + QString::fromLatin1(hash.toBase64());
}

bool EhHash(const QString& armazenada)
{
    HashLido lido;
    return Le(armazenada, lido);
}

// Looks at the prefix alone, so a damaged hash such as "pbkdf2-sha256$abc" is not taken for a
// clear password: Confere goes on to Le, which rejects it.
bool EhSenhaLegada(const QString& armazenada)
{
    return !armazenada.isEmpty() && !armazenada.startsWith(Prefixo + QLatin1Char('$'));
}

bool Confere(const QString& digitada, const QString& armazenada)
{
    if (digitada.isEmpty() || armazenada.isEmpty())
        return false;
    if (EhSenhaLegada(armazenada))
        return IguaisTempoConstante(digitada.toUtf8(), armazenada.toUtf8());
    HashLido lido;
    if (!Le(armazenada, lido))
        return false;
    // The derived length follows the stored hash, not TamanhoHash, so hashes of another length can
    // still be checked.
    return IguaisTempoConstante(Deriva(digitada.toUtf8(), lido.sal, lido.iteracoes,
                                       lido.hash.size()),
                                lido.hash);
}

bool PrecisaRegravar(const QString& armazenada)
{
    if (EhSenhaLegada(armazenada))
        return true;
    HashLido lido;
    // A stored count of 100000 gives true and 210000 gives false; a malformed hash also gives
    // false.
    return Le(armazenada, lido) && lido.iteracoes < IteracoesPadrao;
}

}  // namespace senha
