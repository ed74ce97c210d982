/*
 * Holds the replaceable room question in a function-local static, empty until assigned.
 */
#include "data/agenda/xConsultorioAtendimento.h"

std::function<std::optional<int>(QWidget* dono)>& PerguntaConsultorio()
{
    static std::function<std::optional<int>(QWidget*)> pergunta;
    return pergunta;
}
