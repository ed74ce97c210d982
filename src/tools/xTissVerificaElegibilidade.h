// The port type of the TISS eligibility web service (version 3.03.02 as ANS publishes
// it), registered at start-up; the TISS exchange adds its message types and the call.
#pragma once

#include "platform/xml/Soap.h"

inline constexpr char kNamespaceTissElegibilidade[] =
    "http://www.ans.gov.br/tiss/ws/tipos/tissverificaelegibilidade/v30302";

// Document style with literal (unwrapped) parameters, UTF-8, empty default SOAPAction:
// operation tissVerificaElegibilidade_Operation, argument pedidoElegibilidade of type
// pedidoElegibilidadeWS, result respostaElegibilidadeWS.
xml::soap::PortType tissVerificaElegibilidade_PortType();
