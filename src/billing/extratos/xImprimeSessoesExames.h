// The therapy session control sheet and the intercurrence exam list of the statements'
// library, made for each print and sent to the printer or the preview through SaidaImpresso.
#pragma once

#include <QImage>
#include <QStringList>

struct SelecaoListaExames;

namespace extrato {

// The sheet of the shared attendance with the session table `linhas`; `medico` empty
// prints the layout's texts for the professional; a null `assinatura` prints none.
void ImprimeFichaSessoes(const QString& medico, const QStringList& linhas, const QImage& assinatura, bool direto);
// The attendance record's sheet: `quantidade` blank sessions with the times typed, for the
// professional chosen; without one, "Atenção!. é necessário definir o profissional" and
// nothing printed.
void ImprimeFichaSessoesDoRegistro(const QString& medico, int quantidade, const QString& entrada, const QString& saida,
                                   const QImage& assinatura, bool direto);
// The exam list of the selection, previewed.
void ImprimeListaExames(const SelecaoListaExames& selecao);
// The attendance record's "Lista de Exames Solicitados": every exam requested for the
// attendance, previewed (an empty list when there is none).
void ImprimeListaExamesDoAtendimento(int codigocps);

}  // namespace extrato
