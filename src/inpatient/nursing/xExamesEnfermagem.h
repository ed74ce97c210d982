// The rules of the physician tabs' exam views, kept apart from the widgets: the value of
// an exam result and its flag, the status and place of a requested exam, the exam chart's
// days and series, the antibiotic table pasted into a note and the physiotherapy charge
// buttons' configuration.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

struct CursoAntibiotico;

// A result typed as text: trimmed, its first "." read as the decimal comma; anything
// else that is not a number gives none ("1.234.5").
std::optional<double> ValorExameNumerico(const QString& valor);
// "V" when the value lies outside a range whose both ends are given, else "N".
QString AtencaoExame(const std::optional<double>& valor, const QVariant& minimo, const QVariant& maximo);

// The status of a requested exam ("Concluido", "Executado", "Processando", "Pendente",
// "Repete nova amostra", "Em andamento").
QString NomeStatusExameEnf(const QString& tipo, bool temNumLaudo, const QString& assinatura, const QString& statusLab,
                           bool laudado);

// One result of the exam chart's list.
struct ResultadoGrafico {
    QString exame;
    QDate data;
    std::optional<double> valor;
};
struct SerieGraficoExame {
    QString exame;
    QList<double> valores;   // one per day, 0 where the exam has no result
};
struct DiasGraficoExames {
    QStringList dias;   // " dd/mm/yy", every day from `primeiro` to `ultimo`
    QList<SerieGraficoExame> series;
};
// One series per exam in the rows' order (rows ordered by exam, date and time); a day
// with several results keeps the last.
DiasGraficoExames MontaGraficoExames(const QList<ResultadoGrafico>& linhas, const QDate& primeiro, const QDate& ultimo);

// The antibiotic courses as the text table pasted into the physician's note.
QString TabelaAntibioticosTexto(const QList<CursoAntibiotico>& cursos);

// A physiotherapy charge button from its parameter "<code>;<caption>": the code written
// with ten digits, its group (digits 1-2) and procedure (digits 3-10). None for an
// empty value, a code that is not a whole number, or 0.
struct CobrancaFisio {
    QString grupo, codigo, legenda;
};
std::optional<CobrancaFisio> LeCobrancaFisio(const QString& parametro);
