/*
 * Translates a kit's reference lines into exam codes one by one, in kit order, so a line that
 * fails costs only itself. The result can be shorter than `pacote5` or empty, and repeated codes
 * are kept.
 */
#include "inpatient/prescription/xCodigosReferenciaPacote.h"

QStringList CodigosReferenciaPacote(TDados& dados, int pacote, const lancakit::Kit& kit,
                                    const lancakit::Tabela& tabela, ui::MessageKind tipoTabela)
{
    QStringList codigos;
    for (const lancakit::Linha& l : kit.pacote5) {
        const auto referencia = lancakit::Referencia(dados, l.codigo);
        if (!referencia) {
            ui::Dialogs::warning(QStringLiteral("Não existe Ref. com esse Codigo na Tabela Pacote5.\rFavor comunicar ao "
                                                "CPD. Pacote:") +
                                 QString::number(pacote));
            continue;
        }
        // Tested inside the loop: a plan without a fee table is announced once for each line that
        // has a reference, and not at all when the kit has no lines.
        if (!tabela.existe) {
            ui::Dialogs::message(tipoTabela, QStringLiteral("Não encontrei tabela de Honorários para o convênio\r") +
                                                 tabela.nomePlano + QStringLiteral("\r") +
                                                 QStringLiteral("Favor comunicar ao Faturamento. Tabela:") +
                                                 QString::number(tabela.numero));
            continue;
        }
        const QString codigo = lancakit::Traduz(*referencia, RotinaPacote::PedidoPacote, tabela.padrao, l.codigo);
        if (!codigo.isEmpty())
            codigos << codigo;
    }
    return codigos;
}
