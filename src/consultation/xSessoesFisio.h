// The rules of the physiotherapy sessions that need no screen: the days a session is
// copied to, and the lines of the session control sheet.
#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTime>
#include <functional>

// The days that receive copies of a session of `origem`: the candidates origem + k times
// `intervalo` (k = 1, 2 ...), leaving out Saturdays, Sundays and the days `feriado` names,
// until `quantidade` days were found or 366 candidates were tried (a Saturday copied every
// 7 days never meets a weekday).
QList<QDate> DiasCopiaSessao(const QDate& origem, int intervalo, int quantidade,
                             const std::function<bool(const QDate&)>& feriado);

struct SessaoFisio {
    QDate data;
    QTime entrada, saida;
    QString modalidade;
    QString intensidade;
};

// The control sheet's memo: the heading, an empty line and one line per session.
QStringList LinhasFichaFisio(const QList<SessaoFisio>& sessoes);
