-- Guide numbers of the SULAMERICA EMPRESARIAL plans, given by the installation when their guides are issued.
CREATE SEQUENCE GEN_SULAMERICA_GUIA;
