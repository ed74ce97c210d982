#include "billing/tiss/xTissHash.h"

#include "platform/util/Windows1252.h"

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
    const auto lembra = [this](char16_t c) {
        ultimos_[0] = ultimos_[1];
        ultimos_[1] = ultimos_[2];
        ultimos_[2] = ultimos_[3];
        ultimos_[3] = c;
        if (nUltimos_ < 4)
            ++nUltimos_;
    };
    for (; i < n; ++i) {
        const char16_t c = p[i];
        if (esperaBarra_) {
            aposInicio_ = c != u'/';
            esperaBarra_ = false;
        }
        if (dentroTag_ && c != u'<' && c != u'>') {
            // Inside a tag nothing is collected: run to the next bracket, keeping the last
            // four characters for the hash element's own tag.
            qsizetype j = i;
            while (j < n && p[j] != u'<' && p[j] != u'>')
                ++j;
            for (qsizetype k = std::max(i, j - 4); k < j; ++k)
                lembra(p[k]);
            if (j > i)
                brancosFinais_ = 0;   // a tag's name is never blank
            i = j - 1;
            continue;
        }
        if (!WS_UNIDADE::branco(c))
            brancosFinais_ = 0;
        if (c == u'\0' || c == u'\n' || c == u'\r') {
        } else if (c == u'<') {
            fechaSegmento();
            aposInicio_ = true;   // unless the next character is "/"
            esperaBarra_ = true;
            dentroTag_ = true;
        } else if (c == u'>') {
            const bool hash = nUltimos_ == 4 && ultimos_[0] == u'h' && ultimos_[1] == u'a' && ultimos_[2] == u's' &&
                              ultimos_[3] == u'h';
            if (!hash)
                dentroTag_ = false;
        } else if (!dentroTag_ && !(c == u' ' && !aposInicio_)) {
            segmento_ += QChar(c);
            if (WS_UNIDADE::branco(c))
                ++brancosFinais_;
        }
        lembra(c);
    }
}

void HashTISS::fechaSegmento()
{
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
    segmento_.clear();
    brancosFinais_ = 0;
}

void HashTISS::confirma(QStringView valores)
{
    for (const QChar c : valores)
        decodifica(c);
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
    const QByteArray bytes = util::toWindows1252(emitidos_);
    EVP_DigestUpdate(digesto_->contexto, bytes.constData(), std::size_t(bytes.size()));
    if (guardaConteudo_)
        conteudo_ += emitidos_;
    emitidos_.clear();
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
