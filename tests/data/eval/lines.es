Caos de nieve en el norte
Los trenes llegaron tarde otra vez. Mucha gente esperó durante horas en la estación.
Aunque la nieve seguirá cayendo en las montañas,
el viento va a amainar.
"No tenemos opción", dijo un portavoz de la embajada de EE.UU.
Los delegados vinieron de Austria, Bélgica, Bulgaria, Croacia, Chipre, Dinamarca, Estonia, Finlandia, Francia, Alemania, Grecia, Hungría, Irlanda, Italia, Letonia, Lituania, Luxemburgo, Malta, Polonia, Portugal, Rumanía, Eslovaquia, Eslovenia, España, Suecia, Noruega, Islandia, Suiza, Albania, Serbia, Montenegro, Turquía, Ucrania, Moldavia, Georgia, Armenia, Azerbaiyán, Rusia, Canadá, México, Brasil, Argentina, Chile, Perú, Colombia, Venezuela, Ecuador, Bolivia, Uruguay, Paraguay, Cuba, Japón, China, India, Corea, Vietnam, Tailandia, Indonesia, Australia, Egipto, Marruecos, Túnez, Argelia, Nigeria, Kenia, Ghana, Senegal, Etiopía, Angola, Mozambique, Namibia, Botsuana, Zambia, Zimbabue, Uganda, Tanzania, Ruanda, Camerún, Gabón, Níger, Sudán, Libia, Irán, Irak, Siria, Jordania, Líbano, Israel, Catar, Omán, Yemen, Pakistán, Nepal, Laos, Malí y Chad.
2011 - 3,5 %
