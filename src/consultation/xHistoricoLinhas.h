// The lines the record's history texts share (the desk's earlier attendances, the
// history frame and the previous-attendances page): the header of an attendance, its
// rule, its exam requests and the surgery bulletins.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace db {
class Database;
class Field;
class Transaction;
}  // namespace db

namespace historico {

// "Data:" date " CID: " cid " Atendimento nº " code, then " DICOM: " number when there is one.
QString LinhaCabecalho(const QDate& data, const QString& cid, int codigocps, const QString& dicom);
// 65 hyphens.
QString LinhaTracos();
// A request's name as the history writes it: the first character as typed, the rest (up
// to the 100th) in lower case, trimmed.
QString NomeExame(const QString& procedimento);
// The first request after `rotulo`, every further one after 19 blanks; nothing without requests.
QStringList LinhasExames(const QStringList& procedimentos, const QString& rotulo);

struct Boletim {
    QDateTime data;
    int codigoint = 0;
    QString nome, nomeMedico;
    QString resumoMedico;                   // plain text
    std::optional<QString> resumoAnestesia; // plain text, when the report has one
};
// The select of a patient's surgery bulletins (parameter CODIGOPAC), newest first, with
// the procedure's and the surgeon's names.
QStringList SelectBoletins();
// A bulletin's block, closed by an empty line; the anaesthesia report only when asked for.
QStringList LinhasBoletim(const Boletim& b, bool comAnestesia);

// " Tipo: Eletivo" for type 1, " Tipo: Emergência" for 2, nothing for any other.
QString SufixoTipo(const QString& codigopla);
// The complaint an ophthalmology attendance starts with: left so, nothing was written.
bool EhModeloQueixaOftalmo(const QString& texto);

// A record text as the history shows it: `Plano` the plain text (lines kept), `Achatado`
// with its line breaks as blanks and trimmed; a null field gives nothing. `Preenchido`:
// the stored value holds more than blanks (a rich-text document without text counts).
QString Plano(const db::Field* f);
QString Achatado(const db::Field* f);
bool Preenchido(const db::Field* f);

// The ophthalmology block of an attendance's row (the column values by name): the
// acuities, the tonometry, the refraction and the addition, closed by a line with one blank.
QStringList LinhasOftalmo(const QVariantMap& oftalmo);
// The patient's standing anamnesis: a line of up to 78 characters as it is, a longer one
// in two lines of 78 (what passes the 156th character is not shown).
QStringList LinhasAnamnese(const QString& anamnese);

// The requests of the attendances of a patient (`coluna` "CODIGOPAC") or of one attendance
// ("CODIGOCPS"), in their order, and the accession numbers of the first request and of the
// appointment, read at once.
struct Pedidos {
    QHash<int, QStringList> nomes;
    QHash<int, QString> dicomPedido, dicomMarcacao;
    // The first request's number, else the appointment's, else empty.
    QString dicom(int codigocps) const;
};
Pedidos LePedidos(db::Database& bd, db::Transaction* tr, const QString& coluna, int chave);
// The ophthalmology rows (the first of each attendance) of the same selection.
QHash<int, QVariantMap> LeOftalmo(db::Database& bd, db::Transaction* tr, const QString& coluna, int chave);
// The specialties of a professional (DEFPROF1), in the order read.
QStringList EspecialidadesDoProfissional(db::Database& bd, db::Transaction* tr, int medico);
// "<coluna> IN (:ESP0, :ESP1 ...)" over `especialidades`, their values added to `valores`.
QString CondicaoEspecialidades(const QString& coluna, const QStringList& especialidades, QVariantMap& valores);
// The patient's standing anamnesis (PACIENTE.ANAMNESE), empty when none.
QString AnamnesePaciente(db::Database& bd, db::Transaction* tr, int codigopac);

}  // namespace historico
