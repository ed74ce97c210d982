// The hospital-routine notices handed to visitors and companions at admission. Each
// looks its template up in MEMORANDO by its title at every print: the hospital's own text
// when there is one (a template added later prints too), else the notice's own wording.
#pragma once

#include <QString>
#include <memory>

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

namespace report {
class Control;
class Label;
class RichText;
}  // namespace report

class TAvisoHospitalar : public report::Report {
public:
    ~TAvisoHospitalar() override;

    report::Label* Titulo;          // also the template's name looked up
    report::RichText* Modelo;       // the stored text
    report::Control* TextoPadrao;   // the notice's own text
    // Looks the template up and renders; `UsouModelo` tells which text printed.
    const report::Document& Prepara();
    bool UsouModelo() const { return usouModelo_; }

protected:
    enum class Forma { Rico, Memo, MemoEsticado };
    TAvisoHospitalar(const QString& titulo, const QString& texto, Forma forma);

private:
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
    bool usouModelo_ = false;
};

class TAosVisitantes : public TAvisoHospitalar {
public:
    TAosVisitantes();
};
class TAosVisitantes1 : public TAvisoHospitalar {
public:
    TAosVisitantes1();
};
class TAosVisitantes2 : public TAvisoHospitalar {
public:
    TAosVisitantes2();
};
class TAosVisitantes3 : public TAvisoHospitalar {
public:
    TAosVisitantes3();
};

// The layout of the attendance record's "Aos visitantes": 3 with the installation switch
// InstAosVisitantes3 or for the company whose CNPJ is CnpjInstalacaoAosVisitantes3, else by
// rotinahospitalar ("2": 2, "1": the first one, else 1).
enum class LayoutAosVisitantes { Visitantes, Visitantes1, Visitantes2, Visitantes3 };
LayoutAosVisitantes EscolheAosVisitantes();
// The chosen notice (each made once and kept), ready to print.
TAvisoHospitalar& AosVisitantesEscolhido();
// "Aos visitantes": printed (`direto`) or previewed.
void ImprimeAosVisitantes(bool direto);
// The same to the output of the record's request.
void ImprimeAosVisitantes(const PedidoImpressaoCPS& pedido);
