// "Solicitação De Exames" / "Solicitação De Interconsultas": an intercurrence exam request
// with its items grouped by kind and code prefix, each group closed by the request's
// justification and the requesting professional's stamp and signature. The exam desk
// makes it for one print, sets the grouping, the request, the copies and the signature.
#pragma once

#include <QVariantMap>
#include <vector>

#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "printing/requests/xFicha_ExamesInt1.h"
#include "platform/report/Report.h"

class TDados;

namespace report {
class Barcode;
class Label;
class Picture;
class RichText;
class Shape;
}  // namespace report

class TFicha_ExamesInt : public report::Report {
public:
    explicit TFicha_ExamesInt(TDados& dados);
    ~TFicha_ExamesInt() override;

    int pedido = 0;   // EXAMES1.A_NOTAMED
    AgrupamentoExames agrupamento = AgrupamentoExames::PorTipoECodigo2;

    // "Externo", "Interno" or empty for the procedure's TIPOPROC.
    static QString TipoExame(const QString& tipoproc);

    report::Picture* Assinatura = nullptr;   // the requesting professional's, off unless enabled
    report::Barcode* Barras = nullptr;
    report::Label *Titulo = nullptr, *Numero = nullptr, *Data = nullptr, *Hora = nullptr, *Especialidade = nullptr,
                  *Medico = nullptr, *Conselho = nullptr, *Digitador = nullptr, *AssinaturaPaciente = nullptr;
    report::Shape* LinhaPaciente = nullptr;
    report::RichText* Justificativa = nullptr;
    QMap<QString, report::Label*> Valores;   // the patient block's values by column

    // The items the last run printed, in their order.
    const std::vector<QVariantMap>& Linhas() const { return linhas_; }
    int Qtde() const { return qtde_; }

private:
    void InicioImpressao();

    TDados& dados_;
    std::vector<QVariantMap> linhas_;
    std::size_t atual_ = 0;
    int qtde_ = 0;
    bool somenteSUS_ = false;
    impresso::RotulosEmpresa empresa_{};
    report::Picture* logo_ = nullptr;
    report::Label *contador_ = nullptr, *nome_ = nullptr, *tipo_ = nullptr, *codigo_ = nullptr, *programado_ = nullptr,
                  *material_ = nullptr;
};
