// "Prescrição Médica Semanal" in A4 landscape: the printable rows of one prescription
// grouped by kind beside seven empty weekday columns the ward fills in by hand, and the
// prescriber's stamp.
//
// A caller selects the prescription (SelecionaPrescricao: CPS reopened for it), may
// leave the kinds' captions out (GrupoTipo->enabled = false), then prints, previews or
// exports it.
#pragma once

#include <QMap>
#include <array>
#include <memory>

#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class GroupBand;
class Label;
class Memo;
class Picture;
class Shape;
}  // namespace report

class TRelPrescricaoSemanal : public report::Report {
public:
    explicit TRelPrescricaoSemanal(TDados& dados);
    ~TRelPrescricaoSemanal() override;

    void SelecionaPrescricao(int prescricao);

    std::unique_ptr<db::DataSet> CPS;

    report::GroupBand* GrupoTipo = nullptr;
    report::Band *BandaTitulos = nullptr, *Rodape = nullptr;
    report::Label *Tipo = nullptr, *TituloDescricao = nullptr, *Numero = nullptr, *LeitoAla = nullptr,
                  *Usuario = nullptr, *Domingo = nullptr;
    report::Memo* Descricao = nullptr;
    report::Picture* Logo = nullptr;
    report::Label *NomeMedico = nullptr, *Conselho = nullptr;
    QList<report::Shape*> RegrasDomingo;   // the Sunday column's rules

private:
    void InicioImpressao();

    TDados& dados_;
    QMap<QString, report::Label*> valores_;
    impresso::RotulosEmpresa empresa_{};
};
