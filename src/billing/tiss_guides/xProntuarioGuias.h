// What the guide commands need of the attendance record: its print switches, the pages
// and fields they show, and the record's own steps they run. The record's adapter fills it
// from TCad_CPS; tests give a stand-in.
#pragma once

class RegistroAtendimento;
struct PedidoHonoIndividual;

class ProntuarioGuias {
public:
    virtual ~ProntuarioGuias() = default;
    // "Enviar para Impressora": print directly instead of previewing.
    virtual bool enviaImpressora() const = 0;
    // The whole-record print is running: no question about the professional or the
    // signature is asked.
    virtual bool prontuarioTotal() const = 0;
    // The record's second page (the one holding the card-machine number).
    virtual void mostraSegundaPagina() = 0;
    virtual void focaDataSaida() = 0;
    virtual void focaGuia() = 0;
    virtual void habilitaContaMedica() = 0;
    // The account print button off while a guide of the record prints.
    virtual void desabilitaContaMedica() {}
    // Offers to discharge the patient after the print.
    virtual void perguntaDarAlta() = 0;
    // The record's copy of the attendance's items into its requested procedures.
    virtual void transfereProcedimentos() {}
    // The entry `indice` (from 0) of the record's custom-print submenu, run when the record
    // has it.
    virtual void executaPersonalizado(int indice) { (void)indice; }
    // The statements' individual fee guide of the attendance for what the command chose:
    // false when no item would print (nothing printed); and the SP/SADT back page.
    virtual bool abreHonoIndividual(const PedidoHonoIndividual& pedido) { (void)pedido; return false; }
    virtual void abreSADTVerso() {}
};

// The record's own answers.
class ProntuarioGuiasCadCPS : public ProntuarioGuias {
public:
    explicit ProntuarioGuiasCadCPS(RegistroAtendimento& cadastro) : c_(cadastro) {}
    bool enviaImpressora() const override;
    bool prontuarioTotal() const override;
    void mostraSegundaPagina() override;
    void focaDataSaida() override;
    void focaGuia() override;
    void habilitaContaMedica() override;
    void desabilitaContaMedica() override;
    void perguntaDarAlta() override;
    void transfereProcedimentos() override;
    void executaPersonalizado(int indice) override;
    bool abreHonoIndividual(const PedidoHonoIndividual& pedido) override;
    void abreSADTVerso() override;

private:
    RegistroAtendimento& c_;
};
