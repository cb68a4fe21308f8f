/*
 * Holds the one process-wide set of hooks, built empty on first use.
 */
#include "app/home/controller/home_neighbours.h"

HomeNeighbours &HomeNeighbours::current()
{
    static HomeNeighbours neighbours;
    return neighbours;
}
