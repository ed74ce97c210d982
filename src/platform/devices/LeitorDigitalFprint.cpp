// The reader on libfprint. Templates are libfprint prints, serialized and kept as base64
// text. Matching is libfprint's: a capture identifies the finger against the index on
// the device while it is open, and identification afterwards answers from that result
// (libfprint has no security levels; the level is accepted and not used).
#pragma push_macro("signals")
#undef signals
#include <fprint.h>
#pragma pop_macro("signals")

#include <QByteArray>
#include <vector>

#include "platform/devices/LeitorDigital.h"

namespace devices {
namespace {

// Gives the print as base64 text, or an empty string for a null print or a failed serialization,
// so callers test for emptiness instead of handling an error.
QString textoDe(FpPrint* print)
{
    guchar* dados = nullptr;
    gsize tamanho = 0;
    GError* erro = nullptr;
    if (!print || !fp_print_serialize(print, &dados, &tamanho, &erro)) {
        if (erro)
            g_error_free(erro);
        return {};
    }
    const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    g_free(dados);
    return QString::fromLatin1(bytes.toBase64());
}

// Holds the index as two parallel lists: the user of the print at position i of galeria_ is
// usuarios_[i]. A capture stores both its text and the matched user, and identifica reads them
// back without touching the device.
class LeitorFprint : public LeitorDigital {
public:
    LeitorFprint(FpContext* contexto, FpDevice* dispositivo) : contexto_(contexto), dispositivo_(dispositivo)
    {
        g_object_ref(dispositivo_);
        galeria_ = g_ptr_array_new_with_free_func(g_object_unref);
    }

    ~LeitorFprint() override
    {
        if (fp_device_is_open(dispositivo_))
            fp_device_close_sync(dispositivo_, nullptr, nullptr);
        g_ptr_array_unref(galeria_);
        g_object_unref(dispositivo_);
        g_object_unref(contexto_);
    }

    int adicionaIndice(const QString& modelo, const QString& usuario) override
    {
        // Strict decoding rejects the whole text at an invalid character; the default would skip
        // it and hand altered bytes to the deserializer.
        const auto bytes = QByteArray::fromBase64Encoding(modelo.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes || bytes.decoded.isEmpty())
            return Falha;   // not a libfprint template (for instance one of the former reader)
        GError* erro = nullptr;
        FpPrint* print = fp_print_deserialize(reinterpret_cast<const guchar*>(bytes.decoded.constData()),
                                              gsize(bytes.decoded.size()), &erro);
        if (!print)
            return falhou(erro);
        // The array takes ownership of the print. Both lists grow only after every check has
        // passed, which keeps their positions aligned.
        g_ptr_array_add(galeria_, print);
        usuarios_.push_back(usuario);
        return 0;
    }

    int identifica(const QString& modelo, int) override
    {
        usuario_.clear();
        if (modelo.isEmpty())
            return Falha;
        // The capture already matched this finger on the device, so its answer is reused. The text
        // of a fresh reading need not equal the stored one, so the comparison below could miss it.
        if (modelo == capturado_ && !usuarioCapturado_.isEmpty()) {
            usuario_ = usuarioCapturado_;
            return 0;
        }
        // An enrolled template is known when the index already holds the same print.
        for (guint i = 0; i < galeria_->len; ++i)
            if (textoDe(static_cast<FpPrint*>(g_ptr_array_index(galeria_, i))) == modelo) {
                usuario_ = usuarios_[i];
                return 0;
            }
        return Falha;
    }

    QString usuarioIdentificado() const override { return usuario_; }

    int abre(int) override
    {
        if (fp_device_is_open(dispositivo_))
            return JaAberto;
        GError* erro = nullptr;
        return fp_device_open_sync(dispositivo_, nullptr, &erro) ? 0 : falhou(erro);
    }

    int fecha(int) override
    {
        if (!fp_device_is_open(dispositivo_))
            return 0;
        GError* erro = nullptr;
        return fp_device_close_sync(dispositivo_, nullptr, &erro) ? 0 : falhou(erro);
    }

    QString descricaoErro() const override { return erro_; }

    // Returns 0 for any finger that was read, matched or not; an unknown one leaves
    // usuarioCapturado_ empty, and identifica then fails unless the text equals a stored template.
    int captura() override
    {
        capturado_.clear();
        usuarioCapturado_.clear();
        if (galeria_->len == 0) {
            erro_ = QStringLiteral("Nenhuma digital cadastrada");
            return Falha;
        }
        FpPrint* achado = nullptr;
        FpPrint* lido = nullptr;
        GError* erro = nullptr;
        if (!fp_device_identify_sync(dispositivo_, galeria_, nullptr, nullptr, nullptr, &achado, &lido, &erro))
            return falhou(erro);
        capturado_ = textoDe(lido ? lido : achado);
        // Gives modeloTexto a non-empty value when there is no print to serialize or serializing
        // fails, because identifica refuses an empty text before it looks at the matched user.
        if (capturado_.isEmpty())
            capturado_ = QStringLiteral("capturado");
        if (achado) {
            // The match is found by pointer, so this relies on achado being the gallery's own
            // object and not a copy of it.
            for (guint i = 0; i < galeria_->len; ++i)
                if (g_ptr_array_index(galeria_, i) == achado)
                    usuarioCapturado_ = usuarios_[i];
            g_object_unref(achado);
        }
        if (lido)
            g_object_unref(lido);
        return 0;
    }

    int cadastra(const QString& usuario) override
    {
        capturado_.clear();
        usuarioCapturado_.clear();
        // The new print carries a floating reference that the enrolment call takes over, so only
        // the enrolled result is released here.
        FpPrint* modelo = fp_print_new(dispositivo_);
        fp_print_set_username(modelo, usuario.toUtf8().constData());
        GError* erro = nullptr;
        FpPrint* feito = fp_device_enroll_sync(dispositivo_, modelo, nullptr, nullptr, nullptr, &erro);
        if (!feito)
            return falhou(erro);
        capturado_ = textoDe(feito);
        g_object_unref(feito);
        return capturado_.isEmpty() ? Falha : 0;
    }

    QString modeloTexto() const override { return capturado_; }

private:
    // Consumes the GError, accepts null, keeps the message for descricaoErro and always answers
    // Falha, so a caller can return the result directly.
    int falhou(GError* erro)
    {
        erro_ = erro ? QString::fromUtf8(erro->message) : QStringLiteral("Falha do leitor");
        if (erro)
            g_error_free(erro);
        return Falha;
    }

    FpContext* contexto_;
    FpDevice* dispositivo_;
    GPtrArray* galeria_;
    std::vector<QString> usuarios_;
    QString capturado_, usuarioCapturado_, usuario_, erro_;
};

}  // namespace

std::unique_ptr<LeitorDigital> criaLeitorFprint()
{
    FpContext* contexto = fp_context_new();
    // The array belongs to the context, so it is not freed here. The reader takes over the context
    // reference and adds its own to the first device.
    GPtrArray* dispositivos = fp_context_get_devices(contexto);
    if (!dispositivos || dispositivos->len == 0) {
        g_object_unref(contexto);
        return nullptr;
    }
    auto* primeiro = static_cast<FpDevice*>(g_ptr_array_index(dispositivos, 0));
    return std::make_unique<LeitorFprint>(contexto, primeiro);
}

}  // namespace devices
