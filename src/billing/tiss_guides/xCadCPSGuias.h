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

private:
    TDados& d_;
    ProntuarioGuias& p_;
};
