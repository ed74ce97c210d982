-- Guide numbers of the PETROBRAS plans, given by the installation when their guides are issued.
CREATE SEQUENCE GEN_PETROBRAS_GUIA;
