// What the two document prints share: one CPSIMPRESSO row (query ReceitaImp by :INDICE)
// printed as rich text under the company header and the patient block, with the
// prescriber's stamp, the caller's date line and, when asked, the next appointment.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Control;
class Label;
class DataRichText;
}

class TReceitaDocumento : public report::Report {
public:
    ~TReceitaDocumento() override;

    std::unique_ptr<db::DataSet> ReceitaImp;
    bool w_Logico = false;   // print the return-visit line
    // The patient block; hidden, its band takes no room and the text follows at once.
    bool mostraPaciente = true;
    qreal alturaPaciente = 0;   // millimetres when shown; 0 keeps the layout's

    report::Band* QRBandCabecalho;   // company header
    report::Band* QRBandPaciente;    // the patient block
    report::Band* QRBandTexto;       // child: the document's text
    report::Band* QRBandCarimbo;     // the prescriber's stamp (summary)
    report::DataRichText* TextoImpresso;
    report::Label *QRLRazao, *QRLCnpj, *QRLEndereco, *QRLCidade, *QRLTelefone, *QRLEmail, *QRLTitulo;
    report::Label* QRLBairro = nullptr;     // A4 only
    report::Label* QRLWhatsApp = nullptr;   // A5 only
    report::Label *QRLPaciente, *QRLNome, *QRLAtendimento, *QRLConvenio;
    report::Label *QRLMedico, *QRLConselho, *QRLEspecialidade, *QRLTituloMedico, *QRLRetorno, *QRLData;

protected:
    TReceitaDocumento(TDados& dados, bool a4);
    // The prescriber: the document's professional, else the user's, else `ultimo`.
    int prescritor(int ultimo) const;
    void preencheComum(const QString& separadorConselho, int medico);
    // The patient's items a hidden block switched off come back before the rules run.
    void restauraPaciente();

    TDados& dados_;

private:
    const bool a4_;
    qreal alturaPacienteDesenho_ = -1;
    std::vector<report::Control*> escondidos_;
};
