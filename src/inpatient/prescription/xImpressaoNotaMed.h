// Printing the prescription from its window: the last checks, the lock that the
// installation ties to printing, the two print steps with the nursing sheet printed at
// most once per click, the partial print by part and the PDF with its signer page.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>

class TCad_NotaMed;
class TFicha_ExamesInt1;
class TFicha_Prescricao;
class TRelPrescricaoRetrato;

// The lock of the prescription as its own command runs it (password, part numbers when
// `numeraItens`, exam work, the flag and its moment); true when it ran to its end. The
// installer of the locking assigns it; unassigned, the print locks nothing and prints as
// a prescription that needs no lock.
std::function<bool(TCad_NotaMed& form, bool numeraItens)>& TravaPrescricaoAoImprimir();

// Where the sheet goes: to the printer (`direto`) or to the preview. Unassigned, the
// sheet's own output; tests read the pages here.
std::function<void(TFicha_Prescricao& ficha, bool direto)>& SaidaFichaPrescricao();

// Where the portrait layout goes (installations of type "4" or "Prescrição Retrato - UTI"
// ticked): to the printer (`direto`) or the preview. Unassigned, its own output.
std::function<void(TRelPrescricaoRetrato& relatorio, bool direto)>& SaidaRetratoPrescricao();
// The portrait layout of the window, made on first use and kept with it.
TRelPrescricaoRetrato& RetratoDaJanela(TCad_NotaMed& form);

// Opens a signer page. Unassigned, the desktop's browser (http and https only).
std::function<void(const QUrl& endereco)>& AbrePaginaAssinador();

// Which lock the print runs, from `TravaPrescricao`, the flag IMPRESSO and whether the
// prescription has items without a part.
enum class TravaNaImpressao {
    Nenhuma,       // no lock: the second print step runs
    SemPergunta,   // "T": without question and without numbering the items
    Pergunta,      // offered by the question; Yes numbers the items
    ComParcelas,   // "V": without question, numbering the items
};
TravaNaImpressao DecideTravaNaImpressao(const QString& travaPrescricao, bool impresso, bool itensAbertos);

// The bound of the date rule: midnight of the server's date plus `diasparaprescricao`
// days (empty or "0" count 1). A value that is not a whole number raises the conversion
// error.
QDateTime LimiteDataPrescricao(const QDate& servidor, const QString& diasparaprescricao);

// "Prescrição", "Prescrição Parcial" and "Assinar".
void ImprimePrescricaoNotaMed(TCad_NotaMed& form);
void ImprimeParcialNotaMed(TCad_NotaMed& form);
void AssinaPrescricaoNotaMed(TCad_NotaMed& form);

// "Exames": the exam request of the prescription (its lock offered first) to the printer
// or the preview; the request layout is made once per window.
void ImprimeExamesNotaMed(TCad_NotaMed& form);
// Where the exam request goes; unassigned, its own print or preview.
std::function<void(TFicha_ExamesInt1& ficha, bool direto)>& SaidaExamesPrescricao();

// The physician's visit of a print: due for inpatient attendances (types 3 and above) of
// a prescription not locked and without a visit yet, when the company (or the user) posts
// visits and the plan names its procedure; posted once, its account item kept on the
// prescription. Without an open account period nothing is posted.
bool VisitaDevidaNaImpressao(TCad_NotaMed& form);
void LancaVisitaImpressao(TCad_NotaMed& form);

// The PDF the last signing print wrote ("" when none), and the signed-copies folder.
QString CaminhoPdfNotaMed(const TCad_NotaMed& form);
QString CaminhoPdfAssinadoNotaMed(const TCad_NotaMed& form);
