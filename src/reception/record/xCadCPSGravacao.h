// What the save of the attendance record remembers before the post and the steps that
// follow it: the writes kept or undone with the post (xCadCPSGravarApos.cpp), the bed
// history and the bed table (xCadCPSGravarLeitos.cpp), and what runs after the commit.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class TCad_CPS;
namespace db {
class EngineError;
class Database;
class Field;
class Transaction;
}

namespace gravacao {

struct Gravacao {
    bool inclui = false;
    bool altera = false;
    bool de2Para7 = false;   // a change that turned an emergency attendance into type 7
    QString tipo;            // CODIGOPLA as saved
    int kind = 0;            // the plan kind (FROMCONVENIO)
    QString principal;       // the principal procedure remembered at step 10
    QVariant chave;          // the key the post produced
    bool desativaPaciente = false;
    // The codes of A4 without a treatment: each gets its warning and a period in the
    // treatment-period form once the save is committed.
    QStringList periodosManuais;
};

bool internacao(const QString& tipo);
QString texto(const QVariant& v);
// A column of the header Dados.CPS1.
db::Field& campo(const char* nome);
// One bound statement or value of the main database, on its shared transaction.
QVariant valor(const QString& sql, const QVariantMap& valores);
int executa(const QString& sql, const QVariantMap& valores);

// The first open stay (type 3 or 7 without discharge) of the patient, null when none; with
// `trava`, read after the patient's row is locked in `transacao`.
QVariant InternacaoAberta(db::Database& banco, db::Transaction* transacao, const QVariant& codigopac, bool trava,
                          const QVariant& exceto = {});
// The engine refused the row because the patient already has an open stay.
bool RecusaPorInternacaoAberta(const db::EngineError& erro);

// After the post, inside the save's unit of work.
void EscreveAposPost(TCad_CPS& f, Gravacao& g);
// The bed steps B1 to B3 and B6, inside the same unit.
void OcupaLeitoNaAdmissao(TCad_CPS& f, const Gravacao& g);
void TratamentoDoLeito(TCad_CPS& f, const Gravacao& g);
void AcompanhaLeitoNaAlteracao(TCad_CPS& f, const Gravacao& g);
void HistoricoLeitoEmergencia(TCad_CPS& f, const Gravacao& g);
// After the commit: the treatment-period forms, the surgery origin and the survey.
void AposCommit(TCad_CPS& f, const Gravacao& g);

// A step that belongs to a new header still unsaved in the record (the appointment book
// hands one over when the header lacks its specialty): the record's save of that header runs
// it inside its unit of work with the key the post drew, so both are kept or undone together.
// A later definition replaces it; cancelling the header drops it.
using PassoPendente = std::function<void(const QVariant& codigocps)>;
void DefinePassoPendente(PassoPendente passo);
void DescartaPassoPendente();
bool TemPassoPendente();
// Runs the step of the header being saved; it stays pending until the save is committed.
void ExecutaPassoPendente(const QVariant& codigocps);

}  // namespace gravacao
