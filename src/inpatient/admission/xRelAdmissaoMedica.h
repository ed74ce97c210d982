// The one-page "Admissão Médica" report of one physician's admission note.
#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
class Picture;
}  // namespace report

class TRelAdmissaoMedica : public report::Report {
public:
    TRelAdmissaoMedica();
    ~TRelAdmissaoMedica() override;

    QString xCodigoPac;   // the patient whose name, birth date and registered plan print
    int indice = 0;       // the note
    bool ns = false;      // the landscape page of the signed record (`TRelAdmissaoMedicaNS`)

    // Reads the note and the patient and renders; false (nothing rendered) without the note.
    bool Prepara();

    // The marks by column ("HAS", "VIAAEREA1", "ORIGEM3", "OUTROSEXAM"...): enabled when "X" prints.
    QMap<QString, report::Label*> Marcas;
    report::Label *Origem = nullptr, *Destino = nullptr, *Medico = nullptr, *Idade = nullptr;
    report::Picture* Assinatura = nullptr;
    report::Label* RotuloAtendimento = nullptr;

protected:
    explicit TRelAdmissaoMedica(report::Orientation orientacao);

private:
    QVariantMap nota_;
    QString cpfAutor_;   // the CPF of the professional of the note's creator
    void Preenche();
    QMap<QString, report::Label*> valores_;
    QMap<QString, report::Memo*> textos_;
};

// The scanned "RUBRICA" of the professional linked to user `user1` (null when the user
// has no professional or the professional no such picture).
QImage RubricaDoAutorAdmissao(int user1);

// The note the attendance record's "Admissão" button prints: the attendance's first
// note by number; its report is filled and the signature picture of the note's author
// set when the professional has a "RUBRICA" image. Null without a note.
std::unique_ptr<TRelAdmissaoMedica> RelAdmissaoDoAtendimento(int codigocps, bool ns = false);

// The attendance record's "Admissão" button: the attendance's note exported to
// `pastaPdf` + "/prontuario_" + the attendance + "/admissão.pdf" when the record keeps a
// PDF folder, else previewed. Nothing happens without a note; true when a file was written.
bool ImprimeAdmissaoDoAtendimento(int codigocps, const QString& pastaPdf = {});
// The same for every output of the record: added to its combined report while one
// gathers, else exported as "admissão.pdf" to its PDF folder, else previewed.
DestinoProntuario EntregaAdmissaoDoAtendimento(int codigocps, const SaidaProntuario& saida);

// The page of the signed record: landscape, the note's own patient name, "CPS:", the
// "Neoplasia" box always marked, destinations up to "6"; its summary records who signs
// its pages when the installation works with the signed record.
class TRelAdmissaoMedicaNS : public TRelAdmissaoMedica {
public:
    TRelAdmissaoMedicaNS();
};
