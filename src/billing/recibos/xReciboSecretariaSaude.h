// "Recibo" of the health department: one page naming the patient or the companion of the
// current attendance, its documents and the installation's declaration (the receipt of a
// travel aid), signed by the receiver. Previewed only.
#pragma once

#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
class Picture;
}  // namespace report

class TReciboSecretariaSaude : public report::Report {
public:
    TReciboSecretariaSaude();

    report::Label* TituloPessoa;   // the person box's title: "Paciente" or "Acompanhante"
    report::Picture* Logo;
    report::Label *Razao, *Endereco, *Cidade, *Atendimento, *DataHora;
    report::Label *Nome, *Registro, *Nasc, *Idade, *Responsavel, *Telefone, *EnderecoPaciente, *Natural, *Convenio,
        *Credenciamento, *TipoAtendimento;
    report::Label *Matricula, *Identidade, *Trabalho;
    report::Memo* Declaracao;
    report::Label* Atendente;

    void Prepara();
};

// The menu entries "Paciente" and "Acompanhante" of the attendance record: the receipt
// titled by the entry's caption (its accelerator removed), previewed and freed.
void MostraReciboSecretariaSaude(const QString& legenda);
