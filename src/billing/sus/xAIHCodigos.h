// The SUS code lists of the AIH record: the entries a list offers, the text a stored
// code shows, and the codes the insertion derives from the patient's data.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace aih {

// One list: its entries in order and, for the codes whose shown text differs from the
// entry (or that show an empty box), the text shown.
struct ListaCodigos {
    QStringList entradas;
    struct Exibicao {
        const char* codigo;
        const char* texto;   // "" an empty box
    };
    std::vector<Exibicao> exibicoes;
    int largura = 2;   // the characters of an entry the column keeps

    // The text the box shows for a stored code: the entry that starts with it unless the
    // table says otherwise; empty for a code outside the list.
    QString textoDe(const QString& codigo) const;
    // The stored code of a picked entry (its first `largura` characters, trimmed).
    QString codigoDe(const QString& entrada) const;
};

const ListaCodigos& Ident();          // AIH_IDENT
const ListaCodigos& Sexo();           // AIH_PAC_SEXO
const ListaCodigos& RacaCor();        // AIH_PAC_RACA_COR
const ListaCodigos& TipoDoc();        // AIH_PAC_TIPO_DOC
const ListaCodigos& Instrucao();      // AIH_LQ_INSTR
const ListaCodigos& Metodo();         // AIH_LQ_METODO1, AIH_LQ_METODO2
const ListaCodigos& AltoRisco();      // AIH_LQ_GESTANTE_ALTO_RISCO
const ListaCodigos& MudancaProc();    // AIH_MUDANCA_PROC
const ListaCodigos& Modalidade();     // AIH_MODALIDADE
const ListaCodigos& CarInt();         // AIH_CAR_INT
const ListaCodigos& VincPrev();       // AIH_VINC_PREV
const ListaCodigos& Clinica();        // AIH_CLINICA
const ListaCodigos& MotCob();         // AIH_MOT_COB

// The street-type code from the start of the street (trimmed, upper case).
QString CodigoLogradouro(const QString& rua);
// The race or colour code from the patient's COR; a null string when nothing applies.
QString CodigoRacaCor(const QString& cor);
// The bed specialty from the attendance's kind of admission; empty when none applies.
QString ClinicaDoTipo(const QString& tipoAtend1);

// Procedure codes the checks name (SUS group and code).
bool ProcedimentoParto(const QString& codigo);
inline const QString kVasectomia = QStringLiteral("0409040240");
inline const QString kLaqueadura = QStringLiteral("0409060186");

}  // namespace aih
