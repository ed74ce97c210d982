// "Solicitação de Exames via Prescrição Medica": the exams ordered in an inpatient
// prescription, one page per group of exams, each closed by the prescriber's signature
// block. Made once by its caller and reused.
#pragma once

#include <QDateTime>
#include <QVariantMap>
#include <vector>

#include "platform/report/Report.h"

class TDados;

namespace report {
class Barcode;
class Label;
class Memo;
class Picture;
class Shape;
}  // namespace report

// How the exams are grouped into pages: by kind (SUS plans), by kind and the first four
// digits of the code (plans with a CBHPM table), or by kind and the first two.
enum class AgrupamentoExames { PorTipo, PorTipoECodigo4, PorTipoECodigo2 };

class TFicha_ExamesInt1 : public report::Report {
public:
    explicit TFicha_ExamesInt1(TDados& dados);
    ~TFicha_ExamesInt1() override;

    int prescricao = 0;   // the prescription whose exams print
    AgrupamentoExames agrupamento = AgrupamentoExames::PorTipoECodigo2;

    // The group key of an exam row (its A_TIPO and CODIGOAMB).
    static QString ChaveGrupo(AgrupamentoExames agrupamento, const QString& tipo, const QString& codigoamb);
    // The key of row `atual` of `linhas` (A_TIPO and CODIGOAMB); none past the last row.
    static QVariant ChaveGrupoDaLinha(AgrupamentoExames agrupamento, const std::vector<QVariantMap>& linhas,
                                      std::size_t atual);

    report::Picture* Assinatura = nullptr;   // the prescriber's initials, off unless enabled
    report::Barcode* Barras = nullptr;
    report::Label *Numero = nullptr, *Data = nullptr, *Hora = nullptr, *LeitoAla = nullptr, *Medico = nullptr,
                  *Conselho = nullptr;
    report::Shape* LinhaPaciente = nullptr;
    report::Label* AssinaturaPaciente = nullptr;

    // The rows the last run printed.
    const std::vector<QVariantMap>& Linhas() const { return linhas_; }

private:
    void InicioImpressao();

    TDados& dados_;
    std::vector<QVariantMap> linhas_;
    std::size_t atual_ = 0;
    QMap<QString, report::Label*> valores_;
    report::Label *empresa_ = nullptr, *endereco_ = nullptr, *cidade_ = nullptr, *cnpj_ = nullptr,
                  *telefone_ = nullptr, *email_ = nullptr;
    report::Picture* logo_ = nullptr;
    report::Memo *nome_ = nullptr, *justificativa_ = nullptr;
    report::Label *codigo_ = nullptr, *programado_ = nullptr, *material_ = nullptr, *tipoColeta_ = nullptr;
    bool assinaPaciente_ = false;
};
