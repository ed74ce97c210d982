// Rules of the shared appointment dataset (Marcacao): who may book for whom, defaults
// and stamps, the plan, procedure and patient checks, the ban on two appointments of a
// professional at the same minute, the states 0 to 11, the values computed per listed
// row and the corrections run each time the list is opened.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "platform/db/DataSet.h"

class TDados;

namespace db {
class Statement;
}

class TRegrasMarcacao : public QObject {
    Q_OBJECT
public:
    explicit TRegrasMarcacao(TDados& dados);
    ~TRegrasMarcacao() override;
    void Liga();

    void MarcacaoBeforeInsert(db::DataSet& ds);
    void MarcacaoAfterInsert(db::DataSet& ds);
    void MarcacaoBeforeEdit(db::DataSet& ds);
    void MarcacaoAfterEdit(db::DataSet& ds);
    void MarcacaoBeforePost(db::DataSet& ds);
    void MarcacaoAfterPost(db::DataSet& ds);
    void MarcacaoBeforeDelete(db::DataSet& ds);
    void MarcacaoBeforeOpen(db::DataSet& ds);
    void MarcacaoCalcFields(db::DataSet& ds);
    void MarcacaoCODIGOPACValidate(db::Field& campo);
    void MarcacaoPACIENTEValidate(db::Field& campo);
    void MarcacaoCONVENIOValidate(db::Field& campo);
    void MarcacaoCODIGOAMBValidate(db::Field& campo);
    void MarcacaoSTATUSChange(db::Field& campo);

    // The two stored corrections over the appointments the list's selection covers.
    void AtualizaMarcacoes(db::DataSet& ds);

    // State texts of the appointment book ("Marcado" for 1 ...); empty outside 0 to 11.
    static QString TextoDoStatus(int status);

private:
    // Steps of the before-post rule.
    void ConfereHorarioUnico(db::DataSet& ds);
    // The slot as stored, locked in the save: a slot another desk booked after this screen
    // read it is refused; a booked slot given another patient keeps a copy in the log.
    void ConfereHorarioTomado(db::DataSet& ds);
    // A value assigned by a rule of this dataset; a refusal ends the insert or the edit
    // and leaves the row as it was before it.
    void AtribuiOuDesiste(db::DataSet& ds, const QString& campo, const QVariant& valor);

    struct Consultas;
    TDados& d;
    std::unique_ptr<Consultas> q;
    bool MarcandoPrimeiraVez = false;
};
