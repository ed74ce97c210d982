// The lines the record's history texts share (the desk's earlier attendances, the
// history frame and the previous-attendances page): the header of an attendance, its
// rule, its exam requests and the surgery bulletins.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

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
// A bulletin's block, closed by an empty line; the anaesthesia report only when asked for.
QStringList LinhasBoletim(const Boletim& b, bool comAnestesia);

}  // namespace historico
