// "Avaliação de Especialista": the request for a specialist's assessment (an exam
// request header with its first item), the reason, the requesting physician's stamp and
// the room for the specialist's report and signature. The exam-request desk makes it,
// sets the grouping, the request, the copies and the signature, and prints it.
#pragma once

#include <QDateTime>
#include <QMap>
#include <QVariantMap>
#include <vector>

#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "printing/requests/xFicha_ExamesInt1.h"
#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
class Picture;
class RichText;
}  // namespace report

class TFicha_ExamesInt2 : public report::Report {
public:
    explicit TFicha_ExamesInt2(TDados& dados);
    ~TFicha_ExamesInt2() override;

    int pedido = 0;   // EXAMES1.A_NOTAMED
    AgrupamentoExames agrupamento = AgrupamentoExames::PorTipoECodigo2;

    // The code as the row prints it: masked "99.99.999-9", after the SUS group and a
    // point on an installation of kind "3".
    static QString CodigoImpresso(const QString& codigoamb, const QString& gruposus, bool somenteSUS);

    report::Picture* Assinatura = nullptr;   // the requesting professional's, off unless enabled
    report::Label *Numero = nullptr, *Data = nullptr, *Hora = nullptr, *LeitoAla = nullptr, *Interconsulta = nullptr,
                  *Acompanhamento = nullptr, *Medico = nullptr, *Conselho = nullptr, *Digitador = nullptr;
    report::RichText *Motivo = nullptr, *Relatorio = nullptr;
    QMap<QString, report::Label*> Valores;   // the patient block's values by column

    // The item the last run printed (none when the request had no item).
    const std::vector<QVariantMap>& Linhas() const { return linhas_; }

private:
    void InicioImpressao();

    TDados& dados_;
    std::vector<QVariantMap> linhas_;
    std::size_t atual_ = 0;
    int contador_ = 0;
    bool somenteSUS_ = false;
    impresso::RotulosEmpresa empresa_{};
    report::Picture* logo_ = nullptr;
    report::Label *ordem_ = nullptr, *codigo_ = nullptr, *nome_ = nullptr, *programado_ = nullptr,
                  *especialidade_ = nullptr;
};
