// "Prescrição Médica" in A4 portrait: the printable rows of one prescription grouped by
// kind, twelve schedule columns with the codes of the nurses who scheduled each slot, the
// legend of those nurses and the prescriber's stamp and signature. Kept by the
// prescription window and reused for its prints.
//
// A caller selects the prescription (SelecionaPrescricao: CPS reopened for it), may hide
// the hour captions (`desativahora`) and enable `Assinatura` with the prescriber's
// scanned signature, then prints, previews or exports it.
#pragma once

#include <QList>
#include <QMap>
#include <QStringList>
#include <array>
#include <memory>

#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "printing/prescriptions/xRelPrescricaoComum.h"
#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Barcode;
class Label;
class Memo;
class Picture;
class RichText;
}  // namespace report

class TRelPrescricaoRetrato : public report::Report {
public:
    explicit TRelPrescricaoRetrato(TDados& dados);
    ~TRelPrescricaoRetrato() override;

    // CPS closed, its parameter set to the prescription, reopened.
    void SelecionaPrescricao(int prescricao);

    bool desativahora = false;   // the hour captions over the schedule columns hidden

    // The prescription's printable rows (PRESCRICAO).
    std::unique_ptr<db::DataSet> CPS;

    report::Picture* Assinatura = nullptr;   // off unless the caller enables it
    report::Picture* Logo = nullptr;
    report::Barcode* Barras = nullptr;
    report::Label *Numero = nullptr, *LeitoAla = nullptr, *Repouso = nullptr, *LabelIsolamento = nullptr,
                  *Isolamento = nullptr;
    report::RichText* Evolucao = nullptr;
    std::array<report::Label*, 12> Horas{};
    std::array<report::Label*, 12> Slots{};
    report::Memo* Descricao = nullptr;
    report::Label *TituloDescricao = nullptr, *Tipo = nullptr;
    report::Memo* ListaEnfermagem = nullptr;
    report::Label *NomeMedico = nullptr, *Conselho = nullptr;
    report::Band *BandaTitulos = nullptr, *Rodape = nullptr;

    // The hour captions the last run printed (empty ones when hidden).
    QStringList HorasImpressas() const;

private:
    void InicioImpressao();
    void PreencheHoras();
    void LinhaAntesDeImprimir();

    TDados& dados_;
    CabecalhoRelPrescricao cab_;
    QStringList horas_;
    QList<int> listados_;   // nurses already in the legend
    QMap<QString, report::Label*> valores_;
    impresso::RotulosEmpresa empresa_{};
};
