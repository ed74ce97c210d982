// A reader the tests drive: they say which finger the next capture or enrolment reads
// and which device errors to answer; templates are the text "dedo:<name>" and match
// when the finger names are equal, at any security level.
#pragma once

#include <QStringList>
#include <vector>

#include "platform/devices/LeitorDigital.h"

namespace devices {

class LeitorDigitalSimulado : public LeitorDigital {
public:
    // What the tests set before the reader is used.
    struct Roteiro {
        QString dedo;              // the finger put on the reader ("" none)
        int erroAbrir = 0;         // 258 means already open (usable)
        int erroCaptura = 0;
        int erroFechar = 0;
        int erroIndice = 0;        // answered to every adicionaIndice
        // Calls in order ("abre", "captura", "fecha", "identifica 6" ...), kept here since
        // the reader itself lives only as long as one use.
        QStringList chamadas;
    };

    explicit LeitorDigitalSimulado(Roteiro* roteiro) : roteiro_(roteiro) {}

    static QString modeloDe(const QString& dedo) { return QStringLiteral("dedo:") + dedo; }

    int adicionaIndice(const QString& modelo, const QString& usuario) override;
    int identifica(const QString& modelo, int nivelSeguranca) override;
    QString usuarioIdentificado() const override { return usuario_; }
    int abre(int dispositivo = AutoDispositivo) override;
    int fecha(int dispositivo = AutoDispositivo) override;
    QString descricaoErro() const override { return {}; }
    int captura() override;
    int cadastra(const QString& usuario) override;
    QString modeloTexto() const override { return modelo_; }

    int indices() const { return int(indice_.size()); }

private:
    Roteiro* roteiro_;
    std::vector<std::pair<QString, QString>> indice_;   // template, user
    QString modelo_, usuario_;
    bool aberto_ = false;
};

}  // namespace devices
