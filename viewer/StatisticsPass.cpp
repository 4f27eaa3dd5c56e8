/*
 * Opens a source of the document for each thread when a pass is made, and hands them all to
 * qcore::CountBytes when it runs.
 */
#include "StatisticsPass.h"

#include <algorithm>
#include <thread>

CStatisticsPass::CStatisticsPass(const CFolioDoc& doc, std::uint64_t nFirst, std::uint64_t nLength, std::uint32_t nSlices)
    : m_nFirst(nFirst), m_nLength(nLength), m_nSlices(nSlices)
{
    for (std::size_t i = 0; i < ThreadCount(); ++i)
        m_sources.push_back(doc.OpenWorkerSource());
}

std::size_t CStatisticsPass::ThreadCount()
{
    // hardware_concurrency returns 0 where the number cannot be told; the clamp still gives one
    // thread.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
}

void CStatisticsPass::Run(ITaskProgress* pProgress)
{
    std::vector<IQuadrilleSource*> sources;
    for (const auto& pSource : m_sources)
        sources.push_back(pSource.get());
    m_result = qcore::CountBytes(sources, m_nFirst, m_nLength, m_nSlices, pProgress);
}
