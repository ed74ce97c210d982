// The attendance record's guide commands, under the record's handler names. Each works
// on the shared attendance the record shows, through what the record offers the guides.
#pragma once

class TDados;
class ProntuarioGuias;

class TCad_CPSGuias {
public:
    TCad_CPSGuias(TDados& d, ProntuarioGuias& prontuario) : d_(d), p_(prontuario) {}

    // "&3 - Guia Consulta (TISS)": checks, company, printed flag, professional choice,
    // number, layout, signature, preview or print. The item list and the company are
    // back as found on every path.
    void GuiaConsulta1Click();
    // "&A - Solicitacao de Internaçao (TISS)": the attendance's newest admission or
    // extension request on the admission request guide, with the admission date asked.
    // The company and the account print button are back as found on every path.
    void BSolicitacaodeInternaaoTISS1Click();
    // "&4 - Guia Procedimento, SADT, Frente  (TISS)": the discharge lock, the checks,
    // company, printed flag, requested procedures, professional choice, layout, item and
    // material filters, count, number, signature (3.00.01), output, the discharge question
    // and the emergency memorandum. Company, item list and the record's row are back as
    // found on every path.
    void GuiaProcedimento1Click();
    // "&6 - Guia de Outras Despesas (TISS)": checks, company (and company 1 for a company
    // with a CPF when asked), professional, the not-charged question, layout, count, the
    // printed flags, output. Company back as found on every path.
    void GuiadeOutrasDespesas1Click();
    // "&8- Guias TISS Geral": the consultation guide for an outpatient consultation that is
    // the whole charged account; otherwise the SP/SADT guide and, when the account has
    // materials or fees, rentals, gases or daily rates, the other-expenses guide.
    void N9GuiasTISSGeral1Click();
    // "&7 - Guia de Honorário Individual (TISS)": checks, number (the attendance key when
    // none), the company's boxes, company, printed flag, one professional, the statements'
    // fee guide. Company back as found on every path.
    void GuiadeHonorrioIndividual1Click();
    // "&5 - Guia Procedimento, SADT, Verso (TISS)": the blank back page, previewed.
    void N7GuiaProcedimentoSADTVersoTISS1Click();

private:
    TDados& d_;
    ProntuarioGuias& p_;
};
