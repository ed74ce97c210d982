// Putting the patient of an admission into a bed, as one transaction: two workstations
// that choose the same free bed at once cannot both have it, and a refusal or a failure
// leaves no half-moved patient (no new move without its bed, no bed freed without the
// move). Free of the user interface: the placement dialog shows what it returns.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include "platform/ui/Dialogs.h"

namespace db {
class Database;
}

struct PedidoColocacao {
    int codigoint = 0;        // the admission (CPS1.CODIGOCPS)
    int leito = 0;            // the bed the patient goes to
    int ala = 0;              // its ward
    int ultimoLeito = 0;      // the bed the caller showed as current (the save reads it again)
    QDate data;               // when the patient enters the bed; no date: the moment the
    QTime hora;               // save holds the bed, on the server's clock
    int usuario = 0;          // who creates the move
    QVariant medico;          // the professional responsible in that bed (null: none)
    QString justificativa = QStringLiteral("NORMAL");
    QVariant data1, data2;    // vacancy request and reception registration, when known
};

struct ResultadoColocacao {
    bool gravado = false;
    qint64 inter4no = 0;                        // the new move, when stored
    ui::MessageKind tipo = ui::Information;     // the refusal's box
    QString mensagem;                           // the refusal, in the system's words
};

// The refusal of a bed by its state ("2" to "5"), empty when the state allows a placement.
QString RecusaEstadoLeito(const QString& estado);
// The occupied-bed message with the occupying admission and its patient's name.
QString MensagemLeitoOcupado(qint64 codigocps, const QString& nome);

// Locks the bed's row and the admission's row and reads them again under those locks: the
// bed's state and active flag, the discharge, the bed's occupancy today; then locks the bed
// the admission leaves and its newest move, and reads the bed's history (no other
// admission may be in it from the new start on) and the admission's own (the new move may
// not start before its newest one). Only then is the
// start taken when the caller left it to the save, so that a move never starts before
// the one it waited for ended. It then stores the move, closes the admission's previous
// open move at the new start (FOIPARA = the new bed), frees the beds the admission held
// and gives the new bed the admission, and commits. A row held by the other workstation's
// save is waited for and the check is made again once it committed, so the second of two
// placements into one bed gets the occupied message. A refusal or an engine error rolls
// everything back; engine errors reach the caller.
ResultadoColocacao GravaColocacao(db::Database& banco, const PedidoColocacao& pedido);
