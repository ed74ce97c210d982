// The validity window of a prescription header (DATAHORAVALIDADEINI to DATAHORAVALIDADE):
// a window that starts at hour S of a day D ends on D+1 at (S-1):59, or on D at 23:59 when
// S is 0. Pure computations, so that the rules of the header can be read as a table.
#pragma once

#include <QDate>
#include <QDateTime>

struct JanelaValidade {
    QDateTime inicio, fim;
    bool operator==(const JanelaValidade&) const = default;
};

// The window that starts on `dia` at `hora`:00.
JanelaValidade JanelaDesde(const QDate& dia, int hora);

// The window of a later prescription of the attendance (not its first): `outras` other
// prescriptions of the attendance on the same day, not intercurrences; `inicio` the
// header's start hour; `horaAtual` the hour now. None, or one while the hour now is before
// the start: from today; otherwise from tomorrow.
JanelaValidade JanelaSeguinte(const QDate& hoje, int outras, int inicio, int horaAtual);

// The window of the attendance's first prescription, dated at hour `horaPrescricao`,
// with the installation's start hour `P` and the hour now `horaAtual`.
JanelaValidade JanelaPrimeira(const QDate& hoje, int horaPrescricao, int P, int horaAtual);

// The window of a later prescription whose schedule start hour was asked: from today at
// `inicio` to tomorrow at (P-1):59.
JanelaValidade JanelaPerguntada(const QDate& hoje, int inicio, int P);
