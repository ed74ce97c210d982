// The fingerprint reader as the program uses it: an index of stored templates (text, one
// per user code), the device opened with automatic choice, a capture for verification or
// an enrolment, the captured template as text, and identification against the index.
// Error codes are 0 on success; opening a device that is already open answers 258.
//
// `cria()` gives the libfprint reader when a device is connected, else a reader that
// reports every operation as failed. Tests install a factory of their own.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace devices {

class LeitorDigital {
public:
    static constexpr int AutoDispositivo = 255;
    static constexpr int JaAberto = 258;
    static constexpr int Falha = 1;

    virtual ~LeitorDigital() = default;

    // The index of known templates.
    virtual int adicionaIndice(const QString& modelo, const QString& usuario) = 0;   // AddFIR
    // 0 when the template matches one of the index at the given security level (1 to 9);
    // `usuarioIdentificado()` then names it.
    virtual int identifica(const QString& modelo, int nivelSeguranca) = 0;   // IdentifyUser
    virtual QString usuarioIdentificado() const = 0;                          // UserID

    // The device.
    virtual int abre(int dispositivo = AutoDispositivo) = 0;
    virtual int fecha(int dispositivo = AutoDispositivo) = 0;
    virtual QString descricaoErro() const = 0;   // of the last failure; never shown

    // Extraction: a finger read for verification, or enrolled for a user code.
    virtual int captura() = 0;
    virtual int cadastra(const QString& usuario) = 0;
    // The template last captured or enrolled, in the text form stored in USUARIOS_DIGITAL.
    virtual QString modeloTexto() const = 0;

    using Fabrica = std::function<std::unique_ptr<LeitorDigital>()>;
    static std::unique_ptr<LeitorDigital> cria();
    // Replaces the factory (null: the default) and returns the previous one.
    static Fabrica defineFabrica(Fabrica fabrica);
};

// The default reader when no device is connected: every device operation fails.
std::unique_ptr<LeitorDigital> criaLeitorAusente();
// The libfprint reader, or null when libfprint sees no device.
std::unique_ptr<LeitorDigital> criaLeitorFprint();

}  // namespace devices
