#include "billing/tiss/xTissHash.h"

#include "platform/util/Windows1252.h"

#include <cstdint>
#include <cstring>
#include <openssl/evp.h>
#include <stdexcept>

namespace {
namespace WS_UNIDADE {

bool branco(char16_t c)
{
    return c <= u' ';
}

QChar entidadeLida(const QString& entidade)
{
    if (entidade == QLatin1String("&amp;"))
        return QLatin1Char('&');
    if (entidade == QLatin1String("&lt;"))
        return QLatin1Char('<');
    if (entidade == QLatin1String("&gt;"))
        return QLatin1Char('>');
    if (entidade == QLatin1String("&quot;"))
        return QLatin1Char('"');
    if (entidade == QLatin1String("&apos;"))
        return QLatin1Char('\'');
    return QChar(0);
}

// "&" and at most five characters up to ";" name an entity; anything longer is text.
constexpr qsizetype kMaiorEntidade = 6;

// The next "<" or ">" from i (n when none). Tags are most of a message's text: four
// characters are tested at a time ("<" and ">" are the two characters that OR 2 makes ">").
qsizetype proximoColchete(const char16_t* p, qsizetype i, qsizetype n)
{
    constexpr std::uint64_t um = 0x0001000100010001ULL, alto = 0x8000800080008000ULL;
    constexpr std::uint64_t dois = 0x0002000200020002ULL, maior = 0x003E003E003E003EULL;
    while (i + 4 <= n) {
        std::uint64_t v;
        std::memcpy(&v, p + i, sizeof v);
        const std::uint64_t x = (v | dois) ^ maior;
        if (((x - um) & ~x & alto) != 0)
            break;
        i += 4;
    }
    while (i < n && p[i] != u'<' && p[i] != u'>')
        ++i;
    return i;
}

}  // namespace WS_UNIDADE
}  // namespace

struct HashTISS::Digesto {
    Digesto() : contexto(EVP_MD_CTX_new())
    {
        if (!contexto || EVP_DigestInit_ex(contexto, EVP_md5(), nullptr) != 1)
            throw std::runtime_error("MD5 indisponível");
    }
    ~Digesto() { EVP_MD_CTX_free(contexto); }
    EVP_MD_CTX* contexto;
};

HashTISS::HashTISS(bool guardaConteudo) : digesto_(std::make_unique<Digesto>()), guardaConteudo_(guardaConteudo)
{
    segmento_.reserve(256);
    emitidos_.reserve(8192);
}

HashTISS::~HashTISS() = default;

void HashTISS::acrescenta(QStringView texto)
{
    if (terminado_)
        return;
    const char16_t* p = texto.utf16();
    const qsizetype n = texto.size();
    qsizetype i = 0;
    if (inicio_) {
        while (i < n && WS_UNIDADE::branco(p[i]))
            ++i;
        if (i == n)
            return;
        inicio_ = false;
    }
    const qsizetype comeco = i;
    // The k-th character before position j of the text (k from 1 to 4), from this piece or
    // the end of the pieces before it; nothing before the text's start.
    const auto antes = [&](qsizetype j, int k) -> char16_t {
        if (j - k >= comeco)
            return p[j - k];
        const qsizetype atras = k - (j - comeco);   // into the earlier pieces' last four
        return atras <= nUltimos_ ? ultimos_[4 - atras] : u'\0';
    };
    for (; i < n; ++i) {
        const char16_t c = p[i];
        if (esperaBarra_) {
            aposInicio_ = c != u'/';
            esperaBarra_ = false;
        }
        if (c == u'<') {
            fechaSegmento();
            aposInicio_ = true;   // unless the next character is "/"
            esperaBarra_ = true;
            dentroTag_ = true;
        } else if (c == u'>') {
            // The hash element's own value is not part of the hash.
            const bool hash = antes(i, 4) == u'h' && antes(i, 3) == u'a' && antes(i, 2) == u's' && antes(i, 1) == u'h';
            if (!hash)
                dentroTag_ = false;
            brancosFinais_ = 0;
        } else if (dentroTag_) {
            // Inside a tag nothing is collected: on to the next bracket.
            i = WS_UNIDADE::proximoColchete(p, i, n) - 1;
            brancosFinais_ = 0;   // a tag's name is never blank
        } else if (c > u' ') {
            // A run of a value's characters goes in at once.
            qsizetype j = i + 1;
            while (j < n && p[j] > u' ' && p[j] != u'<' && p[j] != u'>')
                ++j;
            segmento_.append(QStringView(p + i, j - i));
            brancosFinais_ = 0;
            i = j - 1;
        } else {
            // Indentation and line ends: collected only as an opened element's blanks, and
            // then only those that are not line ends; blanks right before a tag are trimmed
            // there, so they are not collected at all.
            qsizetype j = i;
            while (j < n && WS_UNIDADE::branco(p[j]))
                ++j;
            if (j == n || p[j] != u'<')
                for (qsizetype k = i; k < j; ++k) {
                    const char16_t b = p[k];
                    if (b != u'\0' && b != u'\n' && b != u'\r' && (b != u' ' || aposInicio_)) {
                        segmento_ += QChar(b);
                        ++brancosFinais_;
                    }
                }
            i = j - 1;
        }
    }
    // The last four characters, for a tag that ends in the next piece.
    for (qsizetype k = std::max(comeco, n - 4); k < n; ++k) {
        ultimos_[0] = ultimos_[1];
        ultimos_[1] = ultimos_[2];
        ultimos_[2] = ultimos_[3];
        ultimos_[3] = p[k];
        if (nUltimos_ < 4)
            ++nUltimos_;
    }
}

void HashTISS::fechaSegmento()
{
    if (segmento_.isEmpty())
        return;
    // The values so far are trimmed at every tag: only this segment can still hold blanks.
    qsizetype inicio = 0, fim = segmento_.size();
    if (nadaConfirmado_)
        while (inicio < fim && WS_UNIDADE::branco(segmento_.at(inicio).unicode()))
            ++inicio;
    while (fim > inicio && WS_UNIDADE::branco(segmento_.at(fim - 1).unicode()))
        --fim;
    if (fim > inicio) {
        confirma(QStringView(segmento_).mid(inicio, fim - inicio));
        nadaConfirmado_ = false;
    }
    segmento_.resize(0);   // keeps its buffer for the next value
    brancosFinais_ = 0;
}

void HashTISS::confirma(QStringView valores)
{
    qsizetype i = 0;
    while (i < valores.size()) {
        if (entidade_.isEmpty()) {
            // Up to the next "&" nothing is an entity.
            qsizetype j = i;
            while (j < valores.size() && valores.at(j) != QLatin1Char('&'))
                ++j;
            emitidos_.append(valores.mid(i, j - i));
            i = j;
            if (i == valores.size())
                break;
        }
        decodifica(valores.at(i++));
    }
    if (emitidos_.size() >= 8192)
        descarregaEmitidos();
}

void HashTISS::decodifica(QChar c)
{
    if (entidade_.isEmpty()) {
        if (c == QLatin1Char('&'))
            entidade_ = c;
        else
            emite(c);
        return;
    }
    entidade_ += c;
    if (c == QLatin1Char(';')) {
        const QChar lida = WS_UNIDADE::entidadeLida(entidade_);
        if (lida != QChar(0)) {
            entidade_.clear();
            emite(lida);
            return;
        }
    } else if (entidade_.size() < WS_UNIDADE::kMaiorEntidade) {
        return;
    }
    // No entity: the "&" is text, and what followed it is read again.
    const QString resto = entidade_.mid(1);
    entidade_.clear();
    emite(QLatin1Char('&'));
    for (const QChar r : resto)
        decodifica(r);
}

void HashTISS::emite(QChar c)
{
    emitidos_ += c;
    if (emitidos_.size() >= 8192)
        descarregaEmitidos();
}

void HashTISS::descarregaEmitidos()
{
    if (emitidos_.isEmpty())
        return;
    bytes_.resize(emitidos_.size());
    char* destino = bytes_.data();
    for (qsizetype i = 0; i < emitidos_.size(); ++i) {
        const char16_t u = emitidos_.at(i).unicode();
        destino[i] = u < 0x80 || (u >= 0xA0 && u <= 0xFF) ? char(u) : util::toWindows1252(QString(QChar(u))).at(0);
    }
    EVP_DigestUpdate(digesto_->contexto, bytes_.constData(), std::size_t(bytes_.size()));
    if (guardaConteudo_)
        conteudo_ += emitidos_;
    emitidos_.resize(0);
}

void HashTISS::termina()
{
    if (terminado_)
        return;
    // The blanks after the text's last character are not part of it.
    segmento_.chop(brancosFinais_);
    confirma(segmento_);
    segmento_.clear();
    while (!entidade_.isEmpty()) {
        const QString resto = entidade_.mid(1);
        entidade_.clear();
        emite(QLatin1Char('&'));
        for (const QChar r : resto)
            decodifica(r);
    }
    descarregaEmitidos();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    EVP_DigestFinal_ex(digesto_->contexto, digest, &tamanho);
    resultado_ = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(tamanho)).toHex());
    terminado_ = true;
}

QString HashTISS::resultado()
{
    termina();
    return resultado_;
}

QString HashTISS::conteudo()
{
    termina();
    return conteudo_;
}
