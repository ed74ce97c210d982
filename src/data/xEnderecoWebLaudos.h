// The address of an exam report on the installation's report web server (parameter
// `enderecoweblaudos`: scheme, host and optional port, without a trailing "/"). Every
// desk that opens a report page builds it here.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

bool LaudoDeImagem(const QString& tipoServico);

// How a caller writes DATA: the result lists as dd/mm/yyyy, the exam transfer as
// yyyy-mm-dd; the server reads both.
enum class FormaDataLaudo { DiaMesAno, AnoMesDia };
// How a caller writes TIPO: the result lists send "L" for every kind but the imaging
// ones; the exam transfer sends the service kind of its line as it stands.
enum class TipoNoLaudo { LaboratorioOuImagem, DoServico };

// The page as a URL built from its query items, in the server's order (indice, TIPO, LOG,
// DATA and, when given, XHORA): the kind letter "U", "Q" or "R" for those kinds and "L"
// for any other, the date in the caller's form and the hour as hh:mm.
QUrl EnderecoLaudo(const QString& base, const QString& tipoServico, qint64 codigocps, const QDate& data,
                   const std::optional<QTime>& hora, FormaDataLaudo forma = FormaDataLaudo::DiaMesAno,
                   TipoNoLaudo tipo = TipoNoLaudo::LaboratorioOuImagem);
// Opens a report page in the system's browser, only for http and https addresses (false
// for any other, nothing opened). Tests replace the opener.
bool AbreEnderecoLaudo(const QUrl& endereco);
std::function<void(const QUrl& endereco)>& AbridorEnderecoLaudo();

// The report server of the installation; empty, with "Parametro enderecoweblaudos não
// definido para exibição de laudos" shown, when it is not set.
QString EnderecoBaseLaudos();
// The same for a window that keeps the address in its own field: the parameter when set
// replaces what the field held; false, with that message, when the field stays empty.
bool BaseLaudosNoCampo(QString& enderecoweblaudos);

namespace db {
class DataSet;
}
// A report list's current row (A_TIPO, NomeStatus, CODIGOCPS2, DATA, HORA) when it is an
// image report: its page opened once signed ("Concluido"), else "Laudo em Edição. Favor
// aguardar o laudo ser assinado" shown; true in both cases. False for any other kind,
// which each list opens its own way.
bool AbreLaudoDeImagemDaLista(db::DataSet& lista, const QString& base);

// The report of a culture exam item (`wcindice`) of the attendance (`indice`), with the
// kind letter of the results list's current item ("L" for any but "U", "Q", "R").
QUrl EnderecoLaudoCultura(const QString& base, qint64 indiceCultura, qint64 codigocps, const QString& tipoServico);
// The physiotherapy admission sheet of a web physiotherapy evolution.
QUrl EnderecoAdmissaoFisioterapia(const QString& base, qint64 codigocps, qint64 codigo);
